#pragma once
#include "tests/common/temporary_program_folder.h"
#include "tests/ui/main_window_controls.h"
#include "ui/desktop/tray_icon.h"
#include "ui/window/main_window.h"
#include "ui/window/regional_separators.h"
#include "ui/window/tooltip_switch.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The real main window, counting its recomputes: the engine asks the window for the regional
// separators exactly once at the start of every recompute.
class CountingWindow : public MainWindow {
public:
    using MainWindow::MainWindow;

    Separators separators() const override
    {
        ++recomputes;
        return MainWindow::separators();
    }

    mutable int recomputes = 0;
};

// A main window whose settings file lives in a temporary folder, built with chosen separators
// (a comma and a space unless a test asks for others).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { useFreshSettingsFolder(); }

    // A new empty folder for the executable path, so that the next window starts as on a first run.
    void useFreshSettingsFolder()
    {
        folder_.reset();  // its end drops the override, so it goes before the new one is made
        folder_ = std::make_unique<TemporaryProgramFolder>();
        ASSERT_TRUE(folder_->isValid());
    }

    void TearDown() override
    {
        window.reset();
        overrideRegionalSeparators(std::nullopt);
        folder_.reset();
    }

    // Nothing for the separators builds the window with the regional settings of the run.
    void makeWindow(std::optional<Separators> separators = Separators{u',', u' '})
    {
        overrideRegionalSeparators(separators);
        window = std::make_unique<CountingWindow>(tooltips, new TrayIcon);
    }

    // Shows the window as the program does at start and waits until it has the keyboard.
    void showWindow()
    {
        window->showWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The window's own notification-area icon, with its menu.
    TrayIcon* trayIcon() const { return window->findChild<TrayIcon*>(); }

    TooltipSwitch tooltips;
    std::unique_ptr<CountingWindow> window;

private:
    std::unique_ptr<TemporaryProgramFolder> folder_;
};
