#include "startup.h"

#include "app_icon.h"
#include "error_box.h"
#include "graphical_session.h"
#include "help_window.h"
#include "main_window.h"
#include "notification_area.h"
#include "program_error.h"
#include "single_instance.h"
#include "termination_signals.h"
#include "tooltip_switch.h"
#include "unitini.h"
#include "window_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QSessionManager>

namespace {

constexpr int raceWaitMs = 2000;

// Window positions and stay-on-top need X11; under Wayland, XWayland provides it.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Log-off saves like a close request and is never held up: a failed save is shown only when the
// session manager lets the program talk to the user.
void commitData(MainWindow& form1, QSessionManager& manager)
{
    try {
        form1.formCloseQuery();
    } catch (const ProgramError& error) {
        if (manager.allowsErrorInteraction()) {
            showErrorBox(&form1, error.message());
            manager.release();
        }
    }
}

}  // namespace

void connectHelpWindow(MainWindow& form1, HelpWindow& form2)
{
    form2.setParent(&form1, form2.windowFlags());
    form2.setWindowModality(Qt::WindowModal);
    QObject::connect(&form1, &MainWindow::helpRequested, &form2, [&form1, &form2] {
        BtnaideClick(&form1, form2, [&form1](bool enabled) { form1.activeMenus(enabled); });
    });
}

int runTarvelle(int argc, char* argv[])
{
    preferX11();
    GraphicalSessionGuard sessionGuard;
    QApplication app(argc, argv);
    sessionGuard.end();
    QApplication::setApplicationName(windowTexts::title);
    // The program stays resident in the notification area when its window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(NomIni());
    // A start racing this one past the first check holds the name but may not listen yet.
    if (instance.notifyRunningInstance() || (!instance.listen() && instance.notifyRunningInstance(raceWaitMs)))
        return 0;

    QApplication::setWindowIcon(programIcon());

    TooltipSwitch tooltips;
    MainWindow form1(tooltips);
    // Without a notification area a hidden start would leave nothing to reach the program by.
    const bool showAtStart = form1.visDem->isChecked() || !form1.rxTrayIcon1->isAvailable();

    HelpWindow form2(programIcon());
    connectHelpWindow(form1, form2);

    QObject::connect(&instance, &SingleInstance::showRequested, &form1, &MainWindow::mnuAffiRegClick);
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &form1, &MainWindow::endProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form1,
                     [&form1](QSessionManager& manager) { commitData(form1, manager); });

    if (showAtStart)
        form1.showForm();
    return QApplication::exec();
}
