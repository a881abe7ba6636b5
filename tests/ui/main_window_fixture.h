#pragma once
#include "conversion/regional_separators.h"
#include "tests/ui/main_window_controls.h"
#include "ui/desktop/tray_icon.h"
#include "ui/window/main_window.h"
#include "ui/window/tooltip_switch.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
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

    // A new empty folder for the settings file, so that the next window starts as on a first run.
    void useFreshSettingsFolder()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
    }

    void TearDown() override
    {
        window.reset();
        folder_.reset();
    }

    // Nothing for the separators builds the window with the regional settings of the run.
    void makeWindow(std::optional<Separators> separators = Separators{u',', u' '})
    {
        auto separatorsSource = separators ? std::function([s = *separators] { return s; })
                                           : std::function(regionalSeparators);
        window = std::make_unique<CountingWindow>(settingsPath(), tooltips, new TrayIcon,
                                                  separatorsSource);
    }

    // Shows the window as the program does at start and waits until it has the keyboard.
    void showWindow()
    {
        window->showWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QString settingsPath() const { return folder_->filePath(QStringLiteral("tarvelle.ini")); }

    // The window's own notification-area icon, with its menu.
    TrayIcon* trayIcon() const { return window->findChild<TrayIcon*>(); }

    TooltipSwitch tooltips;
    std::unique_ptr<CountingWindow> window;

private:
    std::unique_ptr<QTemporaryDir> folder_;
};
