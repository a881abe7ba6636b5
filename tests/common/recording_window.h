#pragma once
#include "conversion/window_ops.h"

#include <QString>
#include <QStringList>

#include <functional>

// Window operations for tests: records every call in order, answers with settable separators.
class RecordingWindow : public WindowOps {
public:
    Separators current{u',', u' '};
    QStringList calls;                    // "message:<text>"
    std::function<void()> duringMessage;  // runs while the "message box" is up

    Separators separators() const override { return current; }
    void showMessage(const QString& text) override
    {
        calls << QStringLiteral("message:") + text;
        if (duringMessage)
            duringMessage();
    }

    int messages() const { return int(calls.filter(QStringLiteral("message:")).size()); }
};
