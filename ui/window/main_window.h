#pragma once
#include "conversion/conversion_model.h"
#include "conversion/regional_separators.h"
#include "conversion/window_ops.h"
#include "settings/window_storage.h"
#include "ui/widgets/handler_runner.h"
#include "ui/window/widget_placement.h"

#include <QWidget>

#include <functional>
#include <memory>

class AmountDisplay;
class ConversionAnnouncer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class RadioGroupBox;
class SliderWidget;
class SpinButton;
class NotificationArea;
class TooltipSwitch;
class QCloseEvent;
class QKeyEvent;

// The main window: every control of the conversion bound to the model. Widget events become
// model handler calls through run(), which shows raised errors and repaints from the model.
class MainWindow : public QWidget, public WindowOps, public HandlerRunner {
    Q_OBJECT
public:
    // The window keeps its settings in the file at `settingsPath` and takes `trayIcon` over: the
    // start-up gives it the desktop's own. `separatorsSource` is asked at start and at each change
    // of the regional settings.
    MainWindow(const QString& settingsPath, TooltipSwitch& tooltips, NotificationArea* trayIcon,
               std::function<Separators()> separatorsSource = regionalSeparators,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // WindowOps
    Separators separators() const override { return separators_; }
    void showMessage(const QString& text) override;

    // Enables or disables both entries of the notification-area menu, for the time a modal window
    // is up while the icon stays active.
    void setTrayMenuEnabled(bool enabled);

    // HandlerRunner
    void run(const std::function<void()>& handler) override;

    // Closing and residency.
    // The icon, its menu or a second launch asks for the window: shows it and gives it the
    // keyboard, or brings the open box forward instead.
    void answerShowRequest();
    // Saves both sections of the settings file in one rewrite: at every close request, and at
    // log-off and on termination signals without closing.
    void saveSettings();
    // Ends the program at once, whatever box is open, after saving what it can: for termination
    // signals and the session's end. Nobody is there to answer a box: errors go to stderr.
    void endProgram();
    // Whether the program is on its way out; the event loop must not start (again).
    bool isEnding() const { return ending_; }
    // Shows the window, restoring its stored state first.
    void showWindow();

    // Whether the window is to be shown at start: so chosen, or with no notification area to come
    // back from.
    bool showsAtStart() const;
    // Whether a close request ends the program rather than hiding the window.
    bool endRequested() const { return endRequested_; }

signals:
    void helpRequested();

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows every model field in its control.
    void paintModel();
    void tooltipsBoxClick();
    // The window's key preview: help, copies, coarse slider steps and letters for the captions;
    // true when the key must not go on to the focused control.
    bool previewKey(const QKeyEvent& event);
    void quitFromTray();

    void buildControls();
    void orderTabStops();
    void readSeparators();
    void readStartSettings(const QString& settingsPath);
    void storedStateRestored();
    // True when the program ends, false when the window only hides.
    bool finishClose();
    // Under Wayland, the way back from minimised and to the front.
    void mapAnew();
    void quitProgram();
    void tellAssistiveTechnology();

    // The controls, each also known by its historical object name (docs/maintainers-guide.md).
    SliderWidget* unitsSlider_;
    SliderWidget* hundredthsSlider_;
    QLineEdit* rateEdit_;
    AmountDisplay* eurosDisplay_;
    AmountDisplay* francsDisplay_;
    QLabel* unitsLabel_;
    QLabel* hundredthsLabel_;
    QLineEdit* decimalsEdit_;
    SpinButton* decimalsSpin_;
    RadioGroupBox* currencyGroup_;
    RadioGroupBox* scaleGroup_;
    QGroupBox* conversionBox_;
    QPushButton* quitButton_;
    QPushButton* helpButton_;
    QCheckBox* showAtStartBox_;
    QCheckBox* tooltipsBox_;
    NotificationArea* trayIcon_;
    ConversionAnnouncer* announcer_ = nullptr;  // made once assistive technology listens

    WidgetPlacement placement_{*this};
    std::unique_ptr<WindowStorage> windowStorage_;
    bool centrePending_ = false;  // a first run centres the window once its frame is known
    bool ending_ = false;
    bool unattended_ = false;  // ending on a signal or with the session: no boxes any more
    bool shownOnce_ = false;
    bool endRequested_ = false;  // set by the tray's quit; otherwise a close request only hides

    ConversionModel model_;
    TooltipSwitch& tooltips_;
    std::function<Separators()> separatorsSource_;
    Separators separators_;
};
