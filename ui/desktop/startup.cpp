#include "ui/desktop/startup.h"

#include "command_line/command_line.h"
#include "conversion/program_error.h"
#include "conversion/terminal_text.h"
#include "settings/program_settings.h"
#include "ui/desktop/app_icon.h"
#include "ui/desktop/desktop_entry.h"
#include "ui/desktop/desktop_texts.h"
#include "ui/desktop/graphical_session.h"
#include "ui/desktop/single_instance.h"
#include "ui/desktop/termination_signals.h"
#include "ui/desktop/tray_icon.h"
#include "ui/help/help_window.h"
#include "ui/widgets/accessible_factory.h"
#include "ui/window/error_box.h"
#include "ui/window/main_window.h"
#include "ui/window/main_window_accessible.h"
#include "ui/window/tooltip_switch.h"
#include "ui/window/window_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QSessionManager>

namespace {

// How long a launch waits for an instance that holds the names without answering: one still
// starting, or one ending after "&Fermer" that has yet to save and let go.
constexpr int handOverWaitMs = 5000;

// Log-off saves like a close request and is never held up: a failed save is shown only when the
// session manager lets the program talk to the user.
void commitData(MainWindow& mainWindow, QSessionManager& manager)
{
    try {
        mainWindow.saveSettings();
    } catch (const ProgramError& error) {
        if (manager.allowsErrorInteraction()) {
            showErrorBox(&mainWindow, error.message());
            manager.release();
        }
    }
}

}  // namespace

void connectHelpWindow(MainWindow& mainWindow, HelpWindow& helpWindow)
{
    helpWindow.setParent(&mainWindow, helpWindow.windowFlags());
    helpWindow.setWindowModality(Qt::WindowModal);
    QObject::connect(
        &mainWindow, &MainWindow::helpRequested, &helpWindow, [&mainWindow, &helpWindow] {
            showHelp(&mainWindow, helpWindow,
                     [&mainWindow](bool enabled) { mainWindow.setTrayMenuEnabled(enabled); });
        });
}

int runTarvelle(int argc, char* argv[])
{
    GraphicalSessionGuard sessionGuard(argc, argv);
    QApplication app(argc, argv);
    sessionGuard.end();
    // The application object has taken its own options (-style, -reverse…): what is left is ours.
    if (const auto status = answerRemainingArguments(argc, argv))
        return *status;
    QApplication::setApplicationName(windowTexts::title);
    installAccessibleInterfaces();
    installMainWindowAccessible();
    // The program stays resident in the notification area when its window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(settingsFilePath(), instanceFolder());
    switch (instance.start(handOverWaitMs)) {
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::Unguarded:
        // No folder private to the user, or an instance that neither answers nor ends: the user
        // still gets a window, and is told why a second one may run.
        printErrorLine(desktopTexts::unguardedStart.arg(settingsFilePath()));
        break;
    case SingleInstance::Outcome::Running:
        break;
    }

    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(desktopEntryName());

    TooltipSwitch tooltips;
    MainWindow mainWindow(settingsFilePath(), tooltips, new TrayIcon);
    // Without a notification area a hidden start would leave nothing to reach the program by.
    const bool showAtStart = mainWindow.showsAtStart();

    HelpWindow helpWindow(programIcon());
    connectHelpWindow(mainWindow, helpWindow);

    QObject::connect(&instance, &SingleInstance::showRequested, &mainWindow,
                     &MainWindow::answerShowRequest);
    // Once the end is decided, a launch waits for this instance to save and go instead of being
    // answered by a window that is about to close.
    instance.setAccepting([&mainWindow] { return !mainWindow.endRequested(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance,
                     &SingleInstance::stopListening);
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &mainWindow,
                     &MainWindow::endProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainWindow,
                     [&mainWindow](QSessionManager& manager) { commitData(mainWindow, manager); });

    if (showAtStart)
        mainWindow.showWindow();
    // A signal during the start (the rate message may be waiting) ends the program before its loop.
    return mainWindow.isEnding() ? 0 : QApplication::exec();
}
