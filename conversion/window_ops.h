#pragma once
#include "conversion/separators.h"

#include <QString>

// What the engine needs from the window layer; nothing it returns besides the separators is used.
class WindowOps {
public:
    virtual ~WindowOps() = default;

    // The regional separators at this moment (they may change between two calls).
    virtual Separators separators() const = 0;

    // ActiveMenus: enables or disables both entries of the notification-area menu.
    virtual void setTrayMenuEnabled(bool enabled) = 0;

    // Shows a text in the modal message box and returns once the user has dismissed it.
    virtual void showMessage(const QString& text) = 0;
};
