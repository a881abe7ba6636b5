/*
 * Gathers pointers to the main window's child controls in one struct, so that a test names a field
 * instead of searching the window itself. controlsOf makes one lookup per field through
 * controlNamed, which searches by type and object name together. Nothing is cached: a new call
 * searches again, and the pointers belong to the window, so they must not outlive it.
 */
#pragma once
#include "ui/widgets/amount_display.h"
#include "ui/widgets/radio_group_box.h"
#include "ui/widgets/slider_widget.h"
#include "ui/widgets/spin_button.h"
#include "ui/window/main_window.h"
#include "ui/window/notification_area.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// The main window's controls as the tests reach them: by their object names, the names the
// settings file and the accessibility tree know them by.
struct MainWindowControls {
    SliderWidget* unitsSlider;
    SliderWidget* hundredthsSlider;
    QLineEdit* rateEdit;
    AmountDisplay* eurosDisplay;
    AmountDisplay* francsDisplay;
    QLabel* unitsLabel;
    QLabel* hundredthsLabel;
    QLineEdit* decimalsEdit;
    SpinButton* decimalsSpin;
    RadioGroupBox* currencyGroup;
    RadioGroupBox* scaleGroup;
    QGroupBox* conversionBox;
    QPushButton* quitButton;
    QPushButton* helpButton;
    QCheckBox* showAtStartBox;
    QCheckBox* tooltipsBox;
    NotificationArea* trayIcon;
};

template <typename Control>
Control* controlNamed(const QObject& window, const char* name)
{
    auto* control = window.findChild<Control*>(QLatin1String(name));
    // A missing control, or one of another class, is reported here without stopping the test, and
    // the null pointer still goes back to the caller.
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
}

inline MainWindowControls controlsOf(const MainWindow& window)
{
    // The values fill the fields by position, so both lists must keep the same order. Swapping
    // Label1 and Label2 would still compile, and would exchange the euro and franc amounts.
    return {
        controlNamed<SliderWidget>(window, "RxSlider1"),
        controlNamed<SliderWidget>(window, "RxSlider2"),
        controlNamed<QLineEdit>(window, "Edit1"),
        controlNamed<AmountDisplay>(window, "Label1"),
        controlNamed<AmountDisplay>(window, "Label2"),
        controlNamed<QLabel>(window, "Label3"),
        controlNamed<QLabel>(window, "Label4"),
        controlNamed<QLineEdit>(window, "decim"),
        controlNamed<SpinButton>(window, "SpinB"),
        controlNamed<RadioGroupBox>(window, "RadioGroup1"),
        controlNamed<RadioGroupBox>(window, "RadioGroup2"),
        controlNamed<QGroupBox>(window, "GroupBox1"),
        controlNamed<QPushButton>(window, "Button1"),
        controlNamed<QPushButton>(window, "Btnaide"),
        controlNamed<QCheckBox>(window, "VisDem"),
        controlNamed<QCheckBox>(window, "AffAid"),
        controlNamed<NotificationArea>(window, "RxTrayIcon1"),
    };
}
