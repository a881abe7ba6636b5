#include "ui/window/error_box.h"

#include "conversion/terminal_text.h"

#include "ui/widgets/box_frame.h"
#include "ui/widgets/centring.h"
#include "ui/widgets/x11_box_type.h"
#include "ui/window/window_texts.h"

#include <QMessageBox>
#include <QScreen>

namespace {

// A message box that puts itself in the middle of its screen once it knows its size.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        move(centredOnScreen(screen()->geometry(), frameGeometry().size()));
    }
};

}  // namespace

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, windowTexts::title, errorBoxText(message),
                    QMessageBox::Ok, parent);
    // Messages may carry file paths or user text: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // Modal to its window only, like the other boxes, so that the icon still answers meanwhile.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Last: setting the modality makes a message box a dialog again.
    box.setWindowFlags(boxFrame);
    keepCloseBoxOnlyUnderOpenbox(box);
    box.exec();
}

void showMessageBox(const QString& text, QWidget* window)
{
    CentredMessageBox box(QMessageBox::NoIcon, windowTexts::title, text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    box.setWindowFlags(boxFrame);
    keepCloseBoxOnlyUnderOpenbox(box);
    box.exec();
}

void reportOnStderr(const QString& message)
{
    printErrorLine(errorBoxText(message));
}
