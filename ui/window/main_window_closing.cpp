#include "ui/window/main_window.h"

#include "ui/window/error_box.h"
#include "ui/desktop/notification_area.h"
#include "conversion/program_error.h"
#include "ui/window/show_at_start_setting.h"
#include "ui/widgets/slider_widget.h"
#include "settings/stored_values.h"
#include "settings/program_settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>

// Showing, hiding and ending: the close protocol of the main window.

void MainWindow::showForm()
{
    run([this] { formStorage1->restorePlacement(); });
    if (centrePending_)
        placement_.centreOnScreen();
    show();
    if (!shownOnce_) {
        shownOnce_ = true;
        rxSlider1->setFocus();
    }
}

void MainWindow::mnuAffiRegClick()
{
    if (isHidden())
        showForm();
    // Minimised by the window manager, the window has no way back where there is no taskbar.
    else if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void MainWindow::mnuQuitterClick()
{
    finDemandee = -1;
    if (isVisible()) {
        close();
        return;
    }
    run([this] { formCloseQuery(); });
    formClose();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Quitting sends every visible window a close of its own; ours has already been through it.
    if (ending_) {
        event->accept();
        return;
    }
    run([this] { formCloseQuery(); });
    if (formClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::formCloseQuery()
{
    EcritIni(showAtStartSetting::section, showAtStartSetting::key, writeStoredBoolean(visDem->isChecked()));
    formStorage1->savePlacement();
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

bool MainWindow::formClose()
{
    // Without a notification area a hidden window could never be reached again: end instead.
    if (finDemandee == 0 && rxTrayIcon1->isAvailable()) {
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
        formCloseQuery();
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
    rxTrayIcon1->remove();
    ending_ = true;
    QCoreApplication::quit();
}
