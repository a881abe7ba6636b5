#include "ui/window/main_window.h"

#include "ui/widgets/amount_display.h"
#include "ui/widgets/label_painting.h"
#include "ui/window/caption_press.h"
#include "ui/window/conversion_announcer.h"

#include "conversion/conversion_texts.h"
#include "conversion/program_error.h"
#include "conversion/regional_separators.h"
#include "settings/program_settings.h"
#include "settings/show_at_start.h"
#include "shortcuts/clipboard_texts.h"
#include "shortcuts/key_press.h"
#include "shortcuts/window_shortcuts.h"
#include "ui/widgets/key_preview.h"
#include "ui/widgets/normal_state_keeper.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/sans_face.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/stay_on_top_pause.h"
#include "ui/window/error_box.h"
#include "ui/window/notification_area.h"
#include "ui/window/tooltip_switch.h"
#include "ui/window/window_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

MainWindow::MainWindow(const QString& settingsPath, TooltipSwitch& tooltips,
                       NotificationArea* trayIcon, std::function<Separators()> separatorsSource,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      model_(*this),
      tooltips_(tooltips),
      separatorsSource_(std::move(separatorsSource))
{
    setWindowTitle(windowTexts::title);
    // A narrow sans face at 11 pixels keeps the texts within the controls' designed widths.
    setFont(measuredSansFace(font(), 11));
    setFixedSize(427, 208);
    // The designed outer place: where the window opens when the settings file gives no usable one.
    move(118, 114);
    readSeparators();
    trayIcon_ = trayIcon;
    trayIcon_->setObjectName(QStringLiteral("RxTrayIcon1"));
    trayIcon_->setParent(this);
    connect(trayIcon_, &NotificationArea::showRequested, this, &MainWindow::answerShowRequest);
    connect(trayIcon_, &NotificationArea::quitRequested, this, &MainWindow::quitFromTray);
    // As without any notification area: the window stays within reach, and closing it will end.
    connect(trayIcon_, &NotificationArea::areaLost, this, [this] {
        if (isHidden())
            answerShowRequest();
    });
    buildControls();
    orderTabStops();
    new KeyPreview(*this, [this](const QKeyEvent& key) { return previewKey(key); });
    new NormalStateKeeper(*this, [this] { mapAnew(); });
    windowStorage_ = std::make_unique<WindowStorage>(
        settingsPath, mainWindowSection, placement_,
        storedProperties(model_, {[this] { return tooltipsBox_->isChecked(); },
                                  [this](bool b) { tooltipsBox_->setChecked(b); }}),
        [this] { storedStateRestored(); });
    readStartSettings(settingsPath);
    paintModel();
}

// ProgramError is caught here because an exception leaving a destructor ends the program. The box
// gets no parent, as this window is being torn down.
MainWindow::~MainWindow()
{
    // The last chance to save what changed since the last save.
    try {
        windowStorage_->saveOnDestroy();
    } catch (const ProgramError& error) {
        if (unattended_)
            reportOnStderr(error.message());
        else
            showErrorBox(nullptr, error.message());
    }
}

void MainWindow::readStartSettings(const QString& settingsPath)
{
    if (!QFileInfo::exists(settingsPath)) {
        centrePending_ = true;
        model_.applyFirstRunDefaults(separators_);
    }
    endRequested_ = false;
    showAtStartBox_->setChecked(readShowAtStart(settingsPath));
}

void MainWindow::storedStateRestored()
{
    model_.storedValuesRestored();
    // A check box set to the state it already has emits no toggled signal. This one starts ticked,
    // so a stored true would not reach tooltips_ without this line.
    tooltips_.setEnabled(tooltipsBox_->isChecked());
}

void MainWindow::paintModel()
{
    eurosDisplay_->setText(model_.eurosAmount.caption);
    eurosDisplay_->setBackground(toQColor(model_.eurosAmount.color));
    francsDisplay_->setText(model_.francsAmount.caption);
    francsDisplay_->setBackground(toQColor(model_.francsAmount.color));
    setCaption(unitsLabel_, model_.unitsName);
    setCaption(hundredthsLabel_, model_.hundredthsName);
    // setText() moves the cursor to the end and clears the undo history. Typed text is already in
    // model_.rateText, so the two are equal and a digit typed in the middle leaves the cursor
    // there.
    if (rateEdit_->text() != model_.rateText)
        rateEdit_->setText(model_.rateText);
    if (decimalsEdit_->text() != model_.decimalsText)
        decimalsEdit_->setText(model_.decimalsText);
    currencyGroup_->refresh();
    scaleGroup_->refresh();
    unitsSlider_->refresh();
    hundredthsSlider_->refresh();
    // Nothing is made for assistive technology unless one listens.
    if (QAccessible::isActive())
        tellAssistiveTechnology();
}

void MainWindow::tellAssistiveTechnology()
{
    if (!announcer_)
        announcer_ = new ConversionAnnouncer(*this);
    const QString spoken = spokenConversion(model_.chosenCurrency(), model_.francsAmount.caption,
                                            model_.eurosAmount.caption, separators_.decimal);
    // Everything the user may change; the conversion alone can stay the same over a step.
    const QString state = QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(model_.unitsSlider.value())
                              .arg(model_.hundredthsSlider.value())
                              .arg(model_.currencyChoice.itemIndex())
                              .arg(model_.scaleChoice.itemIndex())
                              .arg(model_.decimalsText, spoken);
    announcer_->update(state, spoken);
}

// Handlers throw no further than this for the errors caught below, since Qt does not carry
// exceptions through its event loop. What a handler changed before throwing stays in the model:
// nothing is rolled back here.
void MainWindow::run(const std::function<void()>& handler)
{
    // An error ends the handler; the user sees it and the program goes on with the next event.
    const auto report = [this](const QString& message) {
        // Painted before the box, which runs its own event loop until dismissed, so that the
        // controls behind it already show how far the handler got.
        paintModel();
        if (unattended_)
            reportOnStderr(message);
        else
            showErrorBox(this, message);
    };
    try {
        handler();
    } catch (const ProgramError& error) {
        report(error.message());
    } catch (const std::exception& error) {
        report(QString::fromLocal8Bit(error.what()));
    }
    paintModel();
}

void MainWindow::setTrayMenuEnabled(bool enabled)
{
    trayIcon_->setEntriesEnabled(enabled);
}

void MainWindow::showMessage(const QString& text)
{
    // The icon stays active while the message is up, so its entries are disabled for that time.
    setTrayMenuEnabled(false);
    paintModel();
    if (!unattended_) {
        if (announcer_)
            announcer_->beforeMessage();
        const StayOnTopPause belowMessage(this);
        showMessageBox(text, this);
        if (announcer_)
            announcer_->afterMessage();
    }
    setTrayMenuEnabled(true);
}

// Runs on the toggled signal, so also when the storage sets the box, not only on a click.
void MainWindow::tooltipsBoxClick()
{
    tooltips_.setEnabled(tooltipsBox_->isChecked());
}

void MainWindow::readSeparators()
{
    separators_ = separatorsSource_();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readSeparators();
    QWidget::changeEvent(event);
}

bool MainWindow::previewKey(const QKeyEvent& event)
{
    const QKeyCombination press = keyPress(event.key(), event.modifiers());
    const SliderFocus focus = unitsSlider_->hasFocus()        ? SliderFocus::Units
                              : hundredthsSlider_->hasFocus() ? SliderFocus::Hundredths
                                                              : SliderFocus::None;
    const ShortcutAction action =
        shortcutFor(press, focus, model_.unitsSlider, model_.hundredthsSlider);
    switch (action.kind) {
    case Shortcut::None: {
        // Only a control that takes typed text accepts input methods.
        const QWidget* focused = QApplication::focusWidget();
        const std::optional<Qt::Key> letter =
            captionLetter(press, focused && focused->testAttribute(Qt::WA_InputMethodEnabled));
        return letter && pressCaption(*this, *letter);
    }
    case Shortcut::Help:
        // After this key press: a modal loop started inside it would get each later key one late.
        QMetaObject::invokeMethod(this, &MainWindow::helpRequested, Qt::QueuedConnection);
        return false;
    case Shortcut::StepUnits:
    case Shortcut::StepHundredths:
        run([this, action] { applyStep(action, model_.unitsSlider, model_.hundredthsSlider); });
        return false;
    case Shortcut::CopyFrancs:
    case Shortcut::CopyEuros:
    case Shortcut::CopySentence:
        if (const auto text =
                copyText(action.kind, model_.chosenCurrency(), model_.francsAmount.caption,
                         model_.eurosAmount.caption, separators_.thousands)) {
            // Straight to the clipboard: a hidden edit carrying it there would be read by screen
            // readers, selecting and unselecting text nobody sees.
            QGuiApplication::clipboard()->setText(*text);
        }
        return keepsKeyFromControl(action);
    }
    return false;
}
