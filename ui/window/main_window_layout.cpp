#include "ui/window/main_window.h"

#include "ui/widgets/amount_display.h"
#include "ui/widgets/application_font_scope.h"
#include "ui/widgets/framed_group_box.h"
#include "ui/widgets/label_painting.h"

#include "conversion/conversion_texts.h"
#include "ui/widgets/question_mark.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"
#include "ui/window/window_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace windowTexts;

// The controls of the main window, their designed places and tab order.

namespace {

// Each control keeps its historical name as its object name, the name the settings file's keys
// and the tests know it by.
template <typename Control>
Control* named(Control* control, const char* objectName)
{
    control->setObjectName(QLatin1String(objectName));
    return control;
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

// A line edit lays out its empty text in the application's font before it takes its own: made
// under its window's face, it loads no face that nothing shows.
QLineEdit* makeLineEdit(QWidget* parent)
{
    const ApplicationFontScope windowFace(parent->font());
    return new QLineEdit(parent);
}

// The toolkit's check mark is wider than the designed one: check boxes whose captions need more
// room than their designed width grow to the right, then move left so as to end at `rightLimit`;
// all of them alike, so that they stay in one column.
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

}  // namespace

void MainWindow::buildControls()
{
    unitsLabel_ = named(makeLabel(model_.unitsName, QPoint(8, 136), this), "Label3");
    unitsLabel_->setToolTip(lineBreaks(unitsTip));
    hundredthsLabel_ = named(makeLabel(model_.hundredthsName, QPoint(8, 176), this), "Label4");
    hundredthsLabel_->setToolTip(lineBreaks(unitsTip));
    for (QLabel* unit : {unitsLabel_, hundredthsLabel_}) {
        unit->setAutoFillBackground(true);
        setBackground(unit, clYellow);
    }
    auto* rateCaption = named(makeLabel(rateLabel, QPoint(208, 176), this), "Label5");
    rateCaption->setToolTip(lineBreaks(rateTip));
    auto* decimalsCaption = named(makeLabel(decimalsLabel, QPoint(16, 82), this), "Label6");

    rateEdit_ = named(makeLineEdit(this), "Edit1");
    rateEdit_->setGeometry(248, 172, 65, 21);
    // Typing changes the rate text only; the next recompute takes it up.
    connect(rateEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.rateText = text; });

    rateCaption->setBuddy(rateEdit_);
    rateEdit_->setAccessibleName(rateName);

    currencyGroup_ = named(new RadioGroupBox(currencyCaption, {currencyItems[0], currencyItems[1]},
                                             model_.currencyChoice, *this, this),
                           "RadioGroup1");
    currencyGroup_->setGeometry(16, 8, 81, 57);
    currencyGroup_->setToolTip(lineBreaks(currencyTip));

    unitsSlider_ = named(new SliderWidget(&model_.unitsSlider, this, this), "RxSlider1");
    unitsSlider_->setGeometry(56, 122, 353, 40);
    // Each slider is named by the unit beside it, which follows the currency.
    unitsLabel_->setBuddy(unitsSlider_);

    hundredthsSlider_ = named(new SliderWidget(&model_.hundredthsSlider, this, this), "RxSlider2");
    hundredthsSlider_->setGeometry(56, 162, 140, 40);
    hundredthsLabel_->setBuddy(hundredthsSlider_);

    QStringList scaleItems;
    for (const Scale& scale : scales)
        scaleItems << QString::fromUtf16(scale.item);
    scaleGroup_ =
        named(new RadioGroupBox(scaleCaption, scaleItems, model_.scaleChoice, *this, this),
              "RadioGroup2");
    scaleGroup_->setGeometry(240, 8, 169, 113);
    scaleGroup_->setToolTip(lineBreaks(scaleTip));

    quitButton_ = named(new QPushButton(quitCaption, this), "Button1");
    quitButton_->setGeometry(360, 170, 59, 25);
    quitButton_->setToolTip(lineBreaks(quitTip));
    // A close request like the title bar's: the window hides unless the program is ending.
    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);

    decimalsEdit_ = named(makeLineEdit(this), "decim");
    decimalsEdit_->setGeometry(80, 82, 25, 26);
    decimalsEdit_->setReadOnly(true);
    decimalsEdit_->setMaxLength(1);
    decimalsEdit_->setToolTip(lineBreaks(decimalsTip));
    decimalsCaption->setBuddy(decimalsEdit_);
    decimalsEdit_->setAccessibleName(decimalsName);

    decimalsSpin_ = named(new SpinButton(this), "SpinB");
    decimalsSpin_->setGeometry(104, 82, 17, 26);
    decimalsSpin_->setToolTip(lineBreaks(decimalsTip));
    decimalsSpin_->setValueField(decimalsEdit_, ConversionModel::fewestDecimals,
                                 ConversionModel::mostDecimals);
    connect(decimalsSpin_, &SpinButton::upClicked, this,
            [this] { run([this] { model_.decimalsUpClick(); }); });
    connect(decimalsSpin_, &SpinButton::downClicked, this,
            [this] { run([this] { model_.decimalsDownClick(); }); });

    helpButton_ = named(new QPushButton(this), "Btnaide");
    helpButton_->setGeometry(323, 170, 30, 25);
    helpButton_->setIcon(questionMarkIcon(*helpButton_));
    helpButton_->setIconSize(QSize(16, 13));
    helpButton_->setToolTip(lineBreaks(helpTip));
    helpButton_->setAccessibleName(helpName);
    connect(helpButton_, &QPushButton::clicked, this, &MainWindow::helpRequested);

    showAtStartBox_ = named(new QCheckBox(showAtStartCaption, this), "VisDem");
    showAtStartBox_->setGeometry(128, 78, 106, 17);
    showAtStartBox_->setChecked(true);
    showAtStartBox_->setToolTip(lineBreaks(showAtStartTip));

    tooltipsBox_ = named(new QCheckBox(tooltipsCaption, this), "AffAid");
    tooltipsBox_->setGeometry(128, 96, 106, 17);
    tooltipsBox_->setChecked(true);
    tooltipsBox_->setToolTip(lineBreaks(tooltipsTip));
    connect(tooltipsBox_, &QCheckBox::toggled, this, [this] { tooltipsBoxClick(); });
    fitToCaptions({showAtStartBox_, tooltipsBox_}, scaleGroup_->x() - 2);

    conversionBox_ = named(new FramedGroupBox(conversionCaption, this), "GroupBox1");
    conversionBox_->setGeometry(104, 8, 129, 57);
    conversionBox_->setToolTip(lineBreaks(conversionTip));
    // The amounts have no tooltip of their own: hovering them shows the box's.
    // The box's caption sits above its frame here: the upper amount starts below the frame's edge.
    francsDisplay_ = named(new AmountDisplay(conversionBox_), "Label2");
    francsDisplay_->move(8, std::max(16, conversionBox_->contentsRect().top()));
    francsDisplay_->setDescription(francsDescription);
    eurosDisplay_ = named(new AmountDisplay(conversionBox_), "Label1");
    eurosDisplay_->move(8, 37);
    eurosDisplay_->setDescription(eurosDescription);
}

void MainWindow::orderTabStops()
{
    // A radio group takes its place in the order through its items; only one of them is a tab stop.
    QList<QWidget*> order{unitsSlider_, hundredthsSlider_, rateEdit_, helpButton_, quitButton_};
    for (QAbstractButton* item : currencyGroup_->items())
        order << item;
    order << decimalsEdit_ << decimalsSpin_ << showAtStartBox_ << tooltipsBox_;
    for (QAbstractButton* item : scaleGroup_->items())
        order << item;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
