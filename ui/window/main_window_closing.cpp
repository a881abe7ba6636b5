#include "ui/window/main_window.h"

#include "conversion/program_error.h"
#include "settings/show_at_start.h"
#include "ui/widgets/slider_widget.h"
#include "ui/window/error_box.h"
#include "ui/window/notification_area.h"
#include "ui/window/open_box.h"
#include "ui/window/window_system.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>

// Showing, hiding and ending: the close protocol of the main window.

void MainWindow::showWindow()
{
    run([this] { windowStorage_->restore(); });
    if (centrePending_)
        placement_.centreOnScreen();
    show();
    rejoinFocusedWindow(*this);
    if (!shownOnce_) {
        shownOnce_ = true;
        unitsSlider_->setFocus();
    }
}

void MainWindow::answerShowRequest()
{
    // Every way of asking for the window meets here (the icon, its menu, a second launch). While
    // a box is open the window beneath takes no input, and showing it would run the restore, and
    // so the rate check, once more: the box comes forward instead, and nothing else happens.
    if (QWidget* box = openBox()) {
        bringForward(*box);
        return;
    }
    if (isHidden()) {
        showWindow();
    } else if (onWaylandPlatform()) {
        if (isMinimized() || !isActiveWindow())
            mapAnew();
    } else if (isMinimized()) {
        // Minimised by the window manager, the window has no way back where there is no taskbar.
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    raise();
    activateWindow();
}

void MainWindow::mapAnew()
{
    // A Wayland client may neither unminimise nor raise its window, and Qt asks for activation
    // without a token: mapped anew, the window opens as a new one does, unminimised and in front
    // where the compositor lets new windows come.
    hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

void MainWindow::quitFromTray()
{
    endRequested_ = true;
    if (isVisible()) {
        close();
        return;
    }
    run([this] { saveSettings(); });
    finishClose();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Quitting sends every visible window a close of its own; ours has already been through it.
    if (ending_) {
        event->accept();
        return;
    }
    run([this] { saveSettings(); });
    if (finishClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::showsAtStart() const
{
    return showAtStartBox_->isChecked() || !trayIcon_->isAvailable();
}

void MainWindow::saveSettings()
{
    // The show-at-start choice goes into the same rewrite of the file as the window's section.
    windowStorage_->save({showAtStartValue(showAtStartBox_->isChecked())});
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

bool MainWindow::finishClose()
{
    // Without a notification area a hidden window could never be reached again: end instead.
    if (!endRequested_ && trayIcon_->isAvailable()) {
        hide();
        return false;
    }
    quitProgram();
    return true;
}

void MainWindow::endProgram()
{
    // A further signal, or the quit request that follows, finds the program already ending.
    if (ending_)
        return;
    unattended_ = true;
    try {
        saveSettings();
    } catch (const ProgramError& error) {
        reportOnStderr(error.message());
    }
    quitProgram();
    // The quit request may be refused by a box, or not be heard before the main loop runs: this
    // ends every loop, those of open boxes too, and none can start again until the program ends.
    QCoreApplication::exit(0);
}

void MainWindow::quitProgram()
{
    // The icon leaves the notification area before the program ends.
    trayIcon_->remove();
    ending_ = true;
    QCoreApplication::quit();
}
