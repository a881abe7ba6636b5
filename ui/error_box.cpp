#include "error_box.h"

#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {

const QString caption = QStringLiteral("Tarvelle");

// A message box that puts itself in the middle of its screen once it knows its size.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        const QRect area = screen()->geometry();
        const QSize outer = frameGeometry().size();
        move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
             area.y() + std::max(0, (area.height() - outer.height()) / 2));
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
    QMessageBox box(QMessageBox::Critical, caption, errorBoxText(message), QMessageBox::Ok, parent);
    // Messages may carry file paths or user text: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void showMessageBox(const QString& text, QWidget* window)
{
    CentredMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
}
