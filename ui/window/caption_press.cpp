/*
 * Finds the visible, enabled buttons whose caption has the letter as its mnemonic, then presses a
 * lone match or only moves the focus among several.
 */
#include "ui/window/caption_press.h"

#include "ui/widgets/radio_group_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QRadioButton>

bool pressCaption(QWidget& window, Qt::Key letter)
{
    const QKeySequence altLetter(Qt::AltModifier | letter);
    QList<QAbstractButton*> captions;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == altLetter)
            captions.append(button);
    }
    if (captions.isEmpty())
        return false;
    if (captions.size() == 1) {
        if (qobject_cast<QRadioButton*>(captions.front()))
            RadioGroupBox::choose(*captions.front());
        else
            captions.front()->animateClick();
        return true;
    }
    const qsizetype focused =
        captions.indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    // With three captions, focus elsewhere gives −1, so (−1 + 1) % 3 picks the first; from the
    // last, (2 + 1) % 3 wraps to it.
    captions.at((focused + 1) % captions.size())->setFocus(Qt::ShortcutFocusReason);
    return true;
}
