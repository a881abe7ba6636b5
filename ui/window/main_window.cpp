#include "ui/window/main_window.h"

#include "ui/widgets/amount_display.h"
#include "ui/window/caption_press.h"
#include "ui/widgets/label_painting.h"

#include "shortcuts/clipboard_texts.h"
#include "shortcuts/window_shortcuts.h"
#include "shortcuts/key_event.h"
#include "ui/window/key_preview.h"
#include "ui/window/error_box.h"
#include "conversion/program_error.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/window/regional_separators.h"
#include "ui/widgets/sans_face.h"
#include "ui/window/show_at_start_setting.h"
#include "ui/widgets/slider_widget.h"
#include "ui/window/stay_on_top_pause.h"
#include "ui/window/tooltip_switch.h"
#include "ui/desktop/tray_icon.h"
#include "settings/program_settings.h"
#include "ui/window/window_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

MainWindow::MainWindow(TooltipSwitch& tooltips, NotificationArea* trayIcon, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      model_(*this),
      tooltips_(tooltips)
{
    setWindowTitle(windowTexts::title);
    // A narrow sans face at 11 pixels keeps the texts within the controls' designed widths.
    setFont(measuredSansFace(font(), 11));
    setFixedSize(427, 208);
    // The designed outer place: where the window opens when the settings file gives no usable one.
    move(118, 114);
    readSeparators();
    rxTrayIcon1 = trayIcon ? trayIcon : new TrayIcon;
    rxTrayIcon1->setParent(this);
    connect(rxTrayIcon1, &NotificationArea::showRequested, this, &MainWindow::mnuAffiRegClick);
    connect(rxTrayIcon1, &NotificationArea::quitRequested, this, &MainWindow::mnuQuitterClick);
    // As without any notification area: the window stays within reach, and closing it will end.
    connect(rxTrayIcon1, &NotificationArea::areaLost, this, [this] {
        if (isHidden())
            mnuAffiRegClick();
    });
    buildControls();
    setTabOrder();
    new KeyPreview(*this, [this](const QKeyEvent& key) { return formKeyDown(key); });
    formStorage1 = std::make_unique<FormStorage>(
        mainWindowSection, placement_,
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
        if (unattended_)
            reportOnStderr(error.message());
        else
            showErrorBox(nullptr, error.message());
    }
}

void MainWindow::formCreate()
{
    const QString path = NomIni();
    formStorage1->setIniFileName(path);
    if (!QFileInfo::exists(path)) {
        centrePending_ = true;
        model_.applyFirstRunDefaults(separators_);
    }
    finDemandee = 0;
    visDem->setChecked(LitIni(showAtStartSetting::section, showAtStartSetting::key, QStringLiteral("True"))
                       == QStringLiteral("True"));
}

void MainWindow::formStorage1RestorePlacement()
{
    model_.storedValuesRestored();
    tooltips_.setEnabled(affAid->isChecked());
}

void MainWindow::paintModel()
{
    label1->setText(model_.label1.caption);
    label1->setBackground(toQColor(model_.label1.color));
    label2->setText(model_.label2.caption);
    label2->setBackground(toQColor(model_.label2.color));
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
    const auto report = [this](const QString& message) {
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

void MainWindow::activeMenus(bool enabled)
{
    rxTrayIcon1->setEntriesEnabled(enabled);
}

void MainWindow::showMessage(const QString& text)
{
    paintModel();
    if (unattended_)
        return;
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

bool MainWindow::formKeyDown(const QKeyEvent& event)
{
    const KeyPress press = keyPressFromQt(event.key(), event.modifiers());
    const SliderFocus focus = rxSlider1->hasFocus()   ? SliderFocus::units
                              : rxSlider2->hasFocus() ? SliderFocus::hundredths
                                                      : SliderFocus::none;
    const ShortcutAction action = ::formKeyDown(press, focus, model_.rxSlider1, model_.rxSlider2);
    switch (action.kind) {
    case Shortcut::none: {
        // Only a control that takes typed text accepts input methods.
        const QWidget* focused = QApplication::focusWidget();
        const std::uint16_t letter = captionLetter(press, focused && focused->testAttribute(Qt::WA_InputMethodEnabled));
        return letter != vk::none && pressCaption(*this, letter);
    }
    case Shortcut::help:
        // After this key press: a modal loop started inside it would get each later key one late.
        QMetaObject::invokeMethod(this, &MainWindow::helpRequested, Qt::QueuedConnection);
        return false;
    case Shortcut::stepUnits:
    case Shortcut::stepHundredths:
        run([this, action] { applyStep(action, model_.rxSlider1, model_.rxSlider2); });
        return false;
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
        return keepsKeyFromControl(action);
    }
    return false;
}
