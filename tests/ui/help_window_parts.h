#pragma once
#include "ui/help/help_window.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// The help window's controls, found by their historical names.
struct HelpWindowParts {
    QPlainTextEdit* text;
    QFrame* buttonPanel;
    QPushButton* okButton;
    QLabel* icon;
};

// The window makes its controls when it first shows: one never shown is shown and hidden first.
inline HelpWindowParts partsOf(HelpWindow& help)
{
    if (!help.findChild<QPlainTextEdit*>(QStringLiteral("MoAide"))) {
        help.show();
        help.hide();
    }
    return {help.findChild<QPlainTextEdit*>(QStringLiteral("MoAide")),
            help.findChild<QFrame*>(QStringLiteral("Panel1")),
            help.findChild<QPushButton*>(QStringLiteral("BtnOk")),
            help.findChild<QLabel*>(QStringLiteral("Image1"))};
}
