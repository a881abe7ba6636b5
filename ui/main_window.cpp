#include "main_window.h"

#include "clipboard_texts.h"
#include "conversion_texts.h"
#include "form_key_down.h"
#include "key_event.h"
#include "key_preview.h"
#include "error_box.h"
#include "program_error.h"
#include "radio_group_box.h"
#include "regional_separators.h"
#include "slider_widget.h"
#include "spin_button.h"
#include "stay_on_top_pause.h"
#include "tooltip_switch.h"
#include "tray_icon.h"
#include "unitini.h"
#include "window_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

using namespace windowTexts;

namespace {

QColor toQColor(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void setBackground(QLabel* label, Colour colour)
{
    // A new palette restyles the label: only for a real change of colour.
    const QColor wanted = toQColor(colour);
    if (label->palette().color(QPalette::Window) == wanted)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::Window, wanted);
    label->setPalette(p);
}

void setCaption(QLabel* label, const QString& text)
{
    if (label->text() != text) {
        label->setText(text);
        label->adjustSize();
    }
}

QLabel* makeLabel(const QString& text, const QPoint& place, QWidget* parent)
{
    auto* label = new QLabel(lineBreaks(text), parent);
    // Captions may come from an edited settings file: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    // Labels size themselves to their text from their designed place.
    label->move(place);
    label->adjustSize();
    return label;
}

// The toolkit's check mark is wider than the designed one: check boxes whose captions need more room
// than their designed width grow to the right, then move left so as to end at `rightLimit`; all of
// them alike, so that they stay in one column.
void fitToCaptions(const QList<QCheckBox*>& boxes, int rightLimit)
{
    int needed = 0;
    for (const QCheckBox* box : boxes)
        needed = std::max(needed, box->sizeHint().width());
    for (QCheckBox* box : boxes) {
        QRect place = box->geometry();
        place.setWidth(std::max(place.width(), needed));
        if (place.right() > rightLimit)
            place.moveRight(rightLimit);
        box->setGeometry(place);
    }
}

// The help button's picture: a question mark of 16 × 13 pixels.
QIcon questionMark()
{
    QPixmap pixmap(16, 13);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

}  // namespace

MainWindow::MainWindow(TooltipSwitch& tooltips, NotificationArea* trayIcon, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      model_(*this),
      tooltips_(tooltips)
{
    setWindowTitle(title);
    // A narrow sans face at 11 pixels keeps the texts within the controls' designed widths.
    QFont font = this->font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), font.family()});
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(427, 208);
    readSeparators();
    rxTrayIcon1 = trayIcon ? trayIcon : new TrayIcon;
    rxTrayIcon1->setParent(this);
    connect(rxTrayIcon1, &NotificationArea::showRequested, this, &MainWindow::mnuAffiRegClick);
    connect(rxTrayIcon1, &NotificationArea::quitRequested, this, &MainWindow::mnuQuitterClick);
    buildControls();
    setTabOrder();
    new KeyPreview(*this);
    formStorage1 = std::make_unique<FormStorage>(
        QStringLiteral("Tarvix"), placement_,
        storedProperties(model_, {[this] { return affAid->isChecked(); }, [this](bool b) { affAid->setChecked(b); }}),
        [this] { formStorage1RestorePlacement(); });
    formCreate();
    paintModel();
}

MainWindow::~MainWindow()
{
    // The last chance to save what changed since the last save.
    try {
        formStorage1->saveOnDestroy();
    } catch (const ProgramError& error) {
        showErrorBox(nullptr, error.message());
    }
}

void MainWindow::formCreate()
{
    const QString path = NomIni();
    formStorage1->setIniFileName(path);
    if (!QFileInfo::exists(path)) {
        centrePending_ = true;
        model_.edit1Text = texts::defaultRate(separators_);
        const QString zero = QStringLiteral("0") + separators_.decimal + QStringLiteral("00");
        model_.label1.caption = zero;
        model_.label2.caption = zero;
    }
    finDemandee = 0;
    visDem->setChecked(LitIni(QStringLiteral("Visible"), QStringLiteral("Visible au demarrage"), QStringLiteral("True"))
                       == QStringLiteral("True"));
}

void MainWindow::formStorage1RestorePlacement()
{
    model_.nbDecimales = model_.decimTag;
    model_.majMasque();
    tooltips_.setEnabled(affAid->isChecked());
}

void MainWindow::buildControls()
{
    label3 = makeLabel(model_.label3Caption, QPoint(8, 136), this);
    label3->setToolTip(lineBreaks(unitsTip));
    label4 = makeLabel(model_.label4Caption, QPoint(8, 176), this);
    label4->setToolTip(lineBreaks(unitsTip));
    for (QLabel* unit : {label3, label4}) {
        unit->setAutoFillBackground(true);
        setBackground(unit, clYellow);
    }
    auto* label5 = makeLabel(rateLabel, QPoint(208, 176), this);
    label5->setToolTip(lineBreaks(rateTip));
    masque = makeLabel(model_.masqueCaption, QPoint(16, 112), this);
    masque->setVisible(false);
    makeLabel(decimalsLabel, QPoint(16, 82), this);

    edit1 = new QLineEdit(this);
    edit1->setGeometry(248, 172, 65, 21);
    // Typing changes the rate text only; the next recompute takes it up.
    connect(edit1, &QLineEdit::textEdited, this, [this](const QString& text) { model_.edit1Text = text; });

    radioGroup1 = new RadioGroupBox(currencyCaption, {currencyItems[0], currencyItems[1]}, model_.radioGroup1, *this, this);
    radioGroup1->setGeometry(16, 8, 81, 57);
    radioGroup1->setToolTip(lineBreaks(currencyTip));

    rxSlider1 = new SliderWidget(&model_.rxSlider1, this, this);
    rxSlider1->setGeometry(56, 122, 353, 40);

    copie = new QLineEdit(this);
    copie->setGeometry(0, 0, 121, 21);
    copie->setVisible(false);
    copie->setFocusPolicy(Qt::NoFocus);

    rxSlider2 = new SliderWidget(&model_.rxSlider2, this, this);
    rxSlider2->setGeometry(56, 162, 140, 40);

    QStringList scaleItems;
    for (const Scale& scale : scales)
        scaleItems << QString::fromUtf16(scale.item);
    radioGroup2 = new RadioGroupBox(scaleCaption, scaleItems, model_.radioGroup2, *this, this);
    radioGroup2->setGeometry(240, 8, 169, 113);
    radioGroup2->setToolTip(lineBreaks(scaleTip));

    button1 = new QPushButton(quitCaption, this);
    button1->setGeometry(360, 170, 59, 25);
    button1->setToolTip(lineBreaks(quitTip));
    connect(button1, &QPushButton::clicked, this, &MainWindow::button1Click);

    decim = new QLineEdit(this);
    decim->setGeometry(80, 82, 25, 26);
    decim->setReadOnly(true);
    decim->setMaxLength(1);
    decim->setToolTip(lineBreaks(decimalsTip));

    spinB = new SpinButton(this);
    spinB->setGeometry(104, 82, 17, 26);
    spinB->setToolTip(lineBreaks(decimalsTip));
    connect(spinB, &SpinButton::upClicked, this, [this] { run([this] { model_.spinBUpClick(); }); });
    connect(spinB, &SpinButton::downClicked, this, [this] { run([this] { model_.spinBDownClick(); }); });

    btnaide = new QPushButton(this);
    btnaide->setGeometry(323, 170, 30, 25);
    btnaide->setIcon(questionMark());
    btnaide->setIconSize(QSize(16, 13));
    btnaide->setToolTip(lineBreaks(helpTip));
    connect(btnaide, &QPushButton::clicked, this, &MainWindow::helpRequested);

    visDem = new QCheckBox(showAtStartCaption, this);
    visDem->setGeometry(128, 78, 106, 17);
    visDem->setChecked(true);
    visDem->setToolTip(lineBreaks(showAtStartTip));

    affAid = new QCheckBox(tooltipsCaption, this);
    affAid->setGeometry(128, 96, 106, 17);
    affAid->setChecked(true);
    affAid->setToolTip(lineBreaks(tooltipsTip));
    connect(affAid, &QCheckBox::toggled, this, [this] { affAidClick(); });
    fitToCaptions({visDem, affAid}, radioGroup2->x() - 2);

    groupBox1 = new QGroupBox(conversionCaption, this);
    groupBox1->setGeometry(104, 8, 129, 57);
    groupBox1->setToolTip(lineBreaks(conversionTip));
    // The amounts have no tooltip of their own: hovering them shows the box's.
    // The box's caption sits above its frame here: the upper amount starts below the frame's edge.
    label2 = makeLabel(QString(), QPoint(8, std::max(16, groupBox1->contentsRect().top())), groupBox1);
    label1 = makeLabel(QString(), QPoint(8, 37), groupBox1);
    for (QLabel* amount : {label1, label2})
        amount->setAutoFillBackground(true);
}

void MainWindow::setTabOrder()
{
    // A radio group takes its place in the order through its items; only one of them is a tab stop.
    QList<QWidget*> order{rxSlider1, rxSlider2, edit1, btnaide, button1};
    for (QAbstractButton* item : radioGroup1->items())
        order << item;
    order << decim << spinB << visDem << affAid;
    for (QAbstractButton* item : radioGroup2->items())
        order << item;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::paintModel()
{
    setCaption(label1, model_.label1.caption);
    setBackground(label1, model_.label1.color);
    setCaption(label2, model_.label2.caption);
    setBackground(label2, model_.label2.color);
    setCaption(label3, model_.label3Caption);
    setCaption(label4, model_.label4Caption);
    setCaption(masque, model_.masqueCaption);
    if (edit1->text() != model_.edit1Text)
        edit1->setText(model_.edit1Text);
    if (decim->text() != model_.decimText)
        decim->setText(model_.decimText);
    radioGroup1->refresh();
    radioGroup2->refresh();
    rxSlider1->refresh();
    rxSlider2->refresh();
}

void MainWindow::run(const std::function<void()>& handler)
{
    // An error ends the handler; the user sees it and the program goes on with the next event.
    try {
        handler();
    } catch (const ProgramError& error) {
        paintModel();
        showErrorBox(this, error.message());
    } catch (const std::exception& error) {
        paintModel();
        showErrorBox(this, QString::fromLocal8Bit(error.what()));
    }
    paintModel();
}

void MainWindow::activeMenus(bool enabled)
{
    rxTrayIcon1->setEntriesEnabled(enabled);
}

void MainWindow::showMessage(const QString& text)
{
    paintModel();
    const StayOnTopPause belowMessage(this);
    showMessageBox(text, this);
}

void MainWindow::affAidClick()
{
    tooltips_.setEnabled(affAid->isChecked());
}

void MainWindow::readSeparators()
{
    separators_ = regionalSeparators();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readSeparators();
    QWidget::changeEvent(event);
}

void MainWindow::showForm()
{
    run([this] { formStorage1->restorePlacement(); });
    if (centrePending_)
        placement_.centreOnScreen();
    show();
    placement_.afterShow();
    if (!shownOnce_) {
        shownOnce_ = true;
        rxSlider1->setFocus();
    }
}

void MainWindow::mnuAffiRegClick()
{
    if (isHidden())
        showForm();
    raise();
    activateWindow();
}

void MainWindow::mnuQuitterClick()
{
    finDemandee = -1;
    if (isVisible()) {
        close();
        return;
    }
    run([this] { formCloseQuery(); });
    formClose();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Quitting sends every visible window a close of its own; ours has already been through it.
    if (ending_) {
        event->accept();
        return;
    }
    run([this] { formCloseQuery(); });
    if (formClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::formCloseQuery()
{
    EcritIni(QStringLiteral("Visible"), QStringLiteral("Visible au demarrage"),
             visDem->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    formStorage1->savePlacement();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    // The frame's size is known only once the window manager has framed the window.
    if (centrePending_ && frameGeometry().size() != size()) {
        centrePending_ = false;
        placement_.centreOnScreen();
    }
    QWidget::moveEvent(event);
}

bool MainWindow::formClose()
{
    // Without a notification area a hidden window could never be reached again: end instead.
    if (finDemandee == 0 && rxTrayIcon1->isAvailable()) {
        hide();
        return false;
    }
    rxTrayIcon1->remove();
    ending_ = true;
    QCoreApplication::quit();
    return true;
}

void MainWindow::endProgram()
{
    run([this] { formCloseQuery(); });
    rxTrayIcon1->remove();
    ending_ = true;
    QCoreApplication::quit();
}

void MainWindow::formKeyDown(const QKeyEvent& event)
{
    const KeyPress press = keyPressFromQt(event.key(), event.modifiers());
    const SliderFocus focus = rxSlider1->hasFocus()   ? SliderFocus::units
                              : rxSlider2->hasFocus() ? SliderFocus::hundredths
                                                      : SliderFocus::none;
    const ShortcutAction action = ::formKeyDown(press, focus, model_.rxSlider1, model_.rxSlider2);
    switch (action.kind) {
    case Shortcut::none:
        return;
    case Shortcut::help:
        // After this key press: a modal loop started inside it would get each later key one late.
        QMetaObject::invokeMethod(this, &MainWindow::helpRequested, Qt::QueuedConnection);
        return;
    case Shortcut::stepUnits:
    case Shortcut::stepHundredths:
        run([this, action] { applyStep(action, model_.rxSlider1, model_.rxSlider2); });
        return;
    case Shortcut::copyFrancs:
    case Shortcut::copyEuros:
    case Shortcut::copySentence:
        if (const auto text = copyText(action.kind, model_.radioGroup1.itemIndex(), model_.label2.caption,
                                       model_.label1.caption, separators_.thousands)) {
            // The hidden edit carries the text to the clipboard and keeps the last one.
            copie->setText(*text);
            copie->selectAll();
            copie->copy();
        }
        return;
    }
}
