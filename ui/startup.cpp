#include "startup.h"

#include "app_icon.h"
#include "help_window.h"
#include "main_window.h"
#include "single_instance.h"
#include "termination_signals.h"
#include "tooltip_switch.h"
#include "window_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QSessionManager>
#include <QSystemTrayIcon>

namespace {

// Window positions and stay-on-top need X11; under Wayland, XWayland provides it.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace

int runTarvelle(int argc, char* argv[])
{
    preferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(windowTexts::title);
    // The program stays resident in the notification area when its window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(QCoreApplication::applicationFilePath());
    if (instance.notifyRunningInstance())
        return 0;
    instance.listen();

    QApplication::setWindowIcon(programIcon());
    bool showAtStart = false;

    TooltipSwitch tooltips;
    MainWindow form1(tooltips);
    // Without a notification area a hidden start would leave nothing to reach the program by.
    showAtStart = form1.visDem->isChecked() || !QSystemTrayIcon::isSystemTrayAvailable();

    HelpWindow form2(programIcon());
    // Queued: a modal loop started inside the F1 key press gets each later key only with the next one.
    QObject::connect(&form1, &MainWindow::helpRequested, &form1, [&form1, &form2] {
        BtnaideClick(&form1, form2, [&form1](bool enabled) { form1.activeMenus(enabled); });
    }, Qt::QueuedConnection);

    QObject::connect(&instance, &SingleInstance::showRequested, &form1, &MainWindow::mnuAffiRegClick);
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &form1, &MainWindow::endProgram);
    // Log-off saves like a close request and is never held up.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form1, [&form1](QSessionManager&) {
        form1.run([&form1] { form1.formCloseQuery(); });
    });

    if (showAtStart)
        form1.showForm();
    return QApplication::exec();
}
