#include "ui/window/main_window.h"

#include "ui/widgets/amount_display.h"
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

// Names that assistive technology reads for the controls without a caption of their own.
const QString helpName = QStringLiteral("Aide");
const QString rateName = QStringLiteral("Taux");
const QString decimalsName = QStringLiteral("Nombre de d\u00e9cimales");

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

}  // namespace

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
    auto* label6 = makeLabel(decimalsLabel, QPoint(16, 82), this);

    edit1 = new QLineEdit(this);
    edit1->setGeometry(248, 172, 65, 21);
    // Typing changes the rate text only; the next recompute takes it up.
    connect(edit1, &QLineEdit::textEdited, this, [this](const QString& text) { model_.edit1Text = text; });

    label5->setBuddy(edit1);
    edit1->setAccessibleName(rateName);

    radioGroup1 = new RadioGroupBox(currencyCaption, {currencyItems[0], currencyItems[1]}, model_.radioGroup1, *this, this);
    radioGroup1->setGeometry(16, 8, 81, 57);
    radioGroup1->setToolTip(lineBreaks(currencyTip));

    rxSlider1 = new SliderWidget(&model_.rxSlider1, this, this);
    rxSlider1->setGeometry(56, 122, 353, 40);
    // Each slider is named by the unit beside it, which follows the currency.
    label3->setBuddy(rxSlider1);

    copie = new QLineEdit(this);
    copie->setGeometry(0, 0, 121, 21);
    copie->setVisible(false);
    copie->setFocusPolicy(Qt::NoFocus);

    rxSlider2 = new SliderWidget(&model_.rxSlider2, this, this);
    rxSlider2->setGeometry(56, 162, 140, 40);
    label4->setBuddy(rxSlider2);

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
    label6->setBuddy(decim);
    decim->setAccessibleName(decimalsName);

    spinB = new SpinButton(this);
    spinB->setGeometry(104, 82, 17, 26);
    spinB->setToolTip(lineBreaks(decimalsTip));
    spinB->setValueField(decim, ConversionModel::fewestDecimals, ConversionModel::mostDecimals);
    connect(spinB, &SpinButton::upClicked, this, [this] { run([this] { model_.spinBUpClick(); }); });
    connect(spinB, &SpinButton::downClicked, this, [this] { run([this] { model_.spinBDownClick(); }); });

    btnaide = new QPushButton(this);
    btnaide->setGeometry(323, 170, 30, 25);
    btnaide->setIcon(questionMarkIcon(*btnaide));
    btnaide->setIconSize(QSize(16, 13));
    btnaide->setToolTip(lineBreaks(helpTip));
    btnaide->setAccessibleName(helpName);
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

    groupBox1 = new FramedGroupBox(conversionCaption, this);
    groupBox1->setGeometry(104, 8, 129, 57);
    groupBox1->setToolTip(lineBreaks(conversionTip));
    // The amounts have no tooltip of their own: hovering them shows the box's.
    // The box's caption sits above its frame here: the upper amount starts below the frame's edge.
    label2 = new AmountDisplay(groupBox1);
    label2->move(8, std::max(16, groupBox1->contentsRect().top()));
    label2->setDescription(QStringLiteral("Francs"));
    label1 = new AmountDisplay(groupBox1);
    label1->move(8, 37);
    label1->setDescription(QStringLiteral("Euros"));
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
