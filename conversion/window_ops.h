#pragma once
#include "conversion/separators.h"

#include <QString>

// What the engine needs from the window layer: the regional separators and the rate message.
class WindowOps {
public:
    virtual ~WindowOps() = default;

    // The regional separators at this moment (they may change between two calls); a recompute asks
    // once, at its start.
    virtual Separators separators() const = 0;

    // Shows a text in the modal message box and returns once the user has dismissed it.
    virtual void showMessage(const QString& text) = 0;
};
