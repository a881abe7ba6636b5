#include "ui/help/help_window.h"

#include "ui/window/centring.h"
#include "ui/help/help_text.h"
#include "ui/window/key_preview.h"
#include "ui/help/credit_text.h"
#include "ui/widgets/sans_face.h"
#include "ui/window/stay_on_top_pause.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Outer size the help window will have on screen. Before its first showing it has no frame yet;
// both windows have the same dialog frame, so the main window's frame stands in for it.
QSize outerSize(const QWidget& form2, const QWidget& form1)
{
    if (form2.frameGeometry().size() != form2.size())
        return form2.frameGeometry().size();
    const QRect inner = form1.geometry();
    const QRect outer = form1.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    return form2.size().grownBy(frame);
}

} // namespace

HelpWindow::HelpWindow(const QIcon& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), picture_(picture)
{
    setWindowTitle(QStringLiteral("Aide de Tarvelle"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false); // the program lives on in the tray when help closes
    setFixedSize(277, 273);
    // Every line of the help text fits the memo's width at this size, as it was laid out for it.
    setFont(measuredSansFace(font(), 12));
}

QPlainTextEdit* HelpWindow::MoAide()
{
    makeControls();
    return moAide_;
}

QFrame* HelpWindow::Panel1()
{
    makeControls();
    return panel1_;
}

QPushButton* HelpWindow::BtnOk()
{
    makeControls();
    return btnOk_;
}

QLabel* HelpWindow::Image1()
{
    makeControls();
    return image1_;
}

void HelpWindow::setVisible(bool visible)
{
    if (visible)
        makeControls();
    QDialog::setVisible(visible);
}

void HelpWindow::makeControls()
{
    if (moAide_)
        return;
    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1_->setGeometry(0, 235, 277, 38);

    image1_ = new QLabel(panel1_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(241, 3, 32, 32);
    image1_->setPixmap(picture_.pixmap(QSize(32, 32)));
    image1_->setAccessibleName(QStringLiteral("Ic\u00f4ne de Tarvelle"));

    btnOk_ = new QPushButton(QStringLiteral("OK"), panel1_);
    btnOk_->setObjectName(QStringLiteral("BtnOk"));
    btnOk_->setGeometry(94, 7, 89, 23);
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);

    moAide_ = new QPlainTextEdit(this);
    moAide_->setObjectName(QStringLiteral("MoAide"));
    moAide_->setAccessibleName(QStringLiteral("Texte de l'aide"));
    moAide_->setGeometry(0, 0, 277, 235);
    moAide_->setReadOnly(true);
    moAide_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    moAide_->setTabChangesFocus(true);
    moAide_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    moAide_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moAide_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = moAide_->palette();
    colours.setColor(QPalette::Base, QColor(0, 255, 255));
    colours.setColor(QPalette::Text, QColor(0, 0, 255));
    moAide_->setPalette(colours);
    setTabOrder(btnOk_, moAide_);

    new KeyPreview(*this, [this](const QKeyEvent& key) { return FormKeyDown(key); });

    FormCreate();
}

void HelpWindow::FormCreate()
{
    QStringList lines = helpTextLines();
    lines[kCreditLine] = TexteCredit() + QStringLiteral(" - août 2001");
    moAide_->setPlainText(lines.join(u'\n'));
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void HelpWindow::FormShow()
{
    btnOk_->setFocus();
}

bool HelpWindow::FormKeyDown(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void BtnaideClick(QWidget* form1, HelpWindow& form2, const std::function<void(bool)>& activeMenus)
{
    form2.move(centredOver(form1->frameGeometry(), outerSize(form2, *form1)));
    activeMenus(false);
    {
        const StayOnTopPause belowHelp(form1);
        form2.exec();
    }
    activeMenus(true);
}
