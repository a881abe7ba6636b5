#pragma once
#include "conversion/program_error.h"
#include "ui/widgets/handler_runner.h"

#include <QStringList>

#include <functional>

// Runs handlers like the window does, and records whether a change happened inside one and what
// failed.
class RecordingRunner : public HandlerRunner {
public:
    int depth = 0;
    int runs = 0;
    QStringList errors;
    std::function<void()> onError;  // stands for the error box (e.g. a modal dialog)

    void run(const std::function<void()>& handler) override
    {
        ++runs;
        ++depth;
        try {
            handler();
        } catch (const ProgramError& e) {
            errors << e.message();
            if (onError)
                onError();
        }
        --depth;
    }
};
