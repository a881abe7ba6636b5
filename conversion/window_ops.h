#pragma once
#include "conversion/separators.h"

#include <QString>

// What the engine needs from the window layer: the regional separators, and the rate message with
// the notification-area menu held off while it is up.
class WindowOps {
public:
    virtual ~WindowOps() = default;

    // The regional separators at this moment (they may change between two calls); a recompute asks
    // once, at its start.
    virtual Separators separators() const = 0;

    // Enables or disables both entries of the notification-area menu: the icon stays active while
    // the rate message is up, so its entries are disabled for that time.
    virtual void setTrayMenuEnabled(bool enabled) = 0;

    // Shows a text in the modal message box and returns once the user has dismissed it.
    virtual void showMessage(const QString& text) = 0;
};
