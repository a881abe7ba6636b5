/*
 * Shows the help in a fixed-size modal dialog: a read-only text above a panel with an OK button
 * and the icon. The constructor sets up only the window; its controls are made when it is first
 * shown. showHelp() centres the dialog over the main window, disables the tray menu and runs
 * exec(). mapAnew() ends such a run by hiding the dialog and leaves a flag by which the loop there
 * starts another.
 */
#include "ui/help/help_window.h"

#include "ui/help/credit_text.h"
#include "ui/help/help_text.h"
#include "ui/widgets/box_frame.h"
#include "ui/widgets/centring.h"
#include "ui/widgets/key_preview.h"
#include "ui/widgets/normal_state_keeper.h"
#include "ui/widgets/sans_face.h"
#include "ui/widgets/stay_on_top_pause.h"
#include "ui/widgets/x11_box_type.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Outer size the help window will have on screen. Before its first showing it has no frame yet;
// both windows have the same dialog frame, so the main window's frame stands in for it.
QSize outerSize(const QWidget& helpWindow, const QWidget& mainWindow)
{
    if (helpWindow.frameGeometry().size() != helpWindow.size())
        return helpWindow.frameGeometry().size();
    const QRect inner = mainWindow.geometry();
    const QRect outer = mainWindow.frameGeometry();
    // QRect edges are inclusive in both rectangles, so the differences need no correction by one.
    // With an inner area of 300 by 200 at (104, 130) and a frame of 308 by 234 at (100, 100), the
    // margins are 4, 30, 4 and 4, and a help window of 277 by 273 comes to 285 by 307.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    return helpWindow.size().grownBy(frame);
}

}  // namespace

HelpWindow::HelpWindow(const QIcon& picture, QWidget* parent)
    : QDialog(parent, boxFrame),
      picture_(picture)
{
    setWindowTitle(helpWindowTitle);
    // Holds until connectHelpWindow() narrows it to the main window.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);  // the program lives on in the tray when help closes
    setFixedSize(277, 273);
    new NormalStateKeeper(*this, [this] { mapAnew(); });
    // Every line of the help text fits the memo's width at this size, as it was laid out for it.
    setFont(measuredSansFace(font(), 12));
    keepCloseBoxOnlyUnderOpenbox(*this);
}

void HelpWindow::setVisible(bool visible)
{
    // Comes before the base call, as showEvent() gives the focus to a button that must exist by
    // then.
    if (visible)
        makeControls();
    QDialog::setVisible(visible);
}

void HelpWindow::makeControls()
{
    // helpText_ also marks the controls as made, so later showings reuse them.
    if (helpText_)
        return;
    buttonPanel_ = new QFrame(this);
    buttonPanel_->setObjectName(QStringLiteral("Panel1"));
    buttonPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonPanel_->setGeometry(0, 235, 277, 38);

    iconLabel_ = new QLabel(buttonPanel_);
    iconLabel_->setObjectName(QStringLiteral("Image1"));
    iconLabel_->setGeometry(241, 3, 32, 32);
    iconLabel_->setPixmap(picture_.pixmap(QSize(32, 32)));
    iconLabel_->setAccessibleName(helpIconName);

    okButton_ = new QPushButton(QStringLiteral("OK"), buttonPanel_);
    okButton_->setObjectName(QStringLiteral("BtnOk"));
    // Centred in the panel: (277 - 89) / 2 = 94.
    okButton_->setGeometry(94, 7, 89, 23);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    helpText_ = new QPlainTextEdit(this);
    helpText_->setObjectName(QStringLiteral("MoAide"));
    helpText_->setAccessibleName(helpTextName);
    helpText_->setGeometry(0, 0, 277, 235);
    helpText_->setReadOnly(true);
    helpText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    helpText_->setTabChangesFocus(true);
    helpText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    helpText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = helpText_->palette();
    colours.setColor(QPalette::Base, QColor(0, 255, 255));
    colours.setColor(QPalette::Text, QColor(0, 0, 255));
    helpText_->setPalette(colours);
    setTabOrder(okButton_, helpText_);

    new KeyPreview(*this, [this](const QKeyEvent& key) { return previewKey(key); });

    writeCreditLine();
}

void HelpWindow::writeCreditLine()
{
    QStringList lines = helpTextLines();
    // Needs at least three lines from helpTextLines(), since the index is 2.
    lines[creditLine] = creditText() + QStringLiteral(" - août 2001");
    helpText_->setPlainText(lines.join(u'\n'));
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    focusOkButton();
}

void HelpWindow::focusOkButton()
{
    okButton_->setFocus();
}

void HelpWindow::mapAnew()
{
    // hide() makes exec() return just as closing does; the flag lets showHelp() tell the two
    // apart.
    mapAnewRequested_ = true;
    hide();
}

bool HelpWindow::previewKey(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Escape)
        return false;
    // Requests no new mapping, so the loop in showHelp() ends.
    close();
    return true;
}

void showHelp(QWidget* mainWindow, HelpWindow& helpWindow,
              const std::function<void(bool)>& setTrayMenuEnabled)
{
    helpWindow.move(centredOver(mainWindow->frameGeometry(), outerSize(helpWindow, *mainWindow)));
    setTrayMenuEnabled(false);
    {
        // Spans every round of the loop and ends with the block, before the tray menu is enabled
        // again.
        const StayOnTopPause belowHelp(mainWindow);
        do
            helpWindow.exec();
        while (helpWindow.takeMapAnewRequest());
    }
    setTrayMenuEnabled(true);
}
