#pragma once
#include "conversion/conversion_model.h"
#include "settings/window_storage.h"
#include "ui/widgets/handler_runner.h"
#include "ui/window/widget_placement.h"
#include "conversion/window_ops.h"

#include <QWidget>

#include <memory>

class AmountDisplay;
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
    // The window owns `trayIcon`; without one it makes the desktop's own.
    explicit MainWindow(TooltipSwitch& tooltips, NotificationArea* trayIcon = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    ConversionModel& model() { return model_; }

    // WindowOps
    Separators separators() const override { return separators_; }
    void activeMenus(bool enabled) override;
    void showMessage(const QString& text) override;

    // HandlerRunner
    void run(const std::function<void()>& handler) override;

    // Shows every model field in its control.
    void paintModel();

    void affAidClick();
    // The window's key preview: help, copies, coarse slider steps and letters for the captions;
    // true when the key must not go on to the focused control.
    bool formKeyDown(const QKeyEvent& event);

    // Closing and residency.
    void mnuAffiRegClick();
    void mnuQuitterClick();
    void button1Click() { close(); }
    // Runs the close query (which saves) without closing: log-off and termination signals.
    void formCloseQuery();
    // Ends the program at once, whatever box is open, after saving what it can: for termination
    // signals and the session's end. Nobody is there to answer a box: errors go to stderr.
    void endProgram();
    // Whether the program is on its way out; the event loop must not start (again).
    bool isEnding() const { return ending_; }
    // Shows the window, restoring its stored state first.
    void showForm();

    int finDemandee = 0;  // FinDemandee: 0 = a close request hides, otherwise it ends the program

    // Controls, named after the fields they show.
    SliderWidget* rxSlider1;
    SliderWidget* rxSlider2;
    QLineEdit* edit1;
    QLabel* masque;
    AmountDisplay* label1;  // euros
    AmountDisplay* label2;  // francs
    QLabel* label3;
    QLabel* label4;
    QLineEdit* decim;
    SpinButton* spinB;
    RadioGroupBox* radioGroup1;
    RadioGroupBox* radioGroup2;
    QGroupBox* groupBox1;
    QPushButton* button1;
    QPushButton* btnaide;
    QCheckBox* visDem;
    QCheckBox* affAid;
    QLineEdit* copie;

    NotificationArea* rxTrayIcon1;

signals:
    void helpRequested();

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setTabOrder();
    void readSeparators();
    void formCreate();
    void formStorage1RestorePlacement();
    // FormClose: true when the program ends, false when the window only hides.
    bool formClose();
    void quitProgram();

    WidgetPlacement placement_{*this};
    std::unique_ptr<FormStorage> formStorage1;
    bool centrePending_ = false;  // a first run centres the window once its frame is known
    bool ending_ = false;
    bool unattended_ = false;  // ending on a signal or with the session: no boxes any more
    bool shownOnce_ = false;

    ConversionModel model_;
    TooltipSwitch& tooltips_;
    Separators separators_;
};
