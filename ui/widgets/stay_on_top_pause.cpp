#include "ui/widgets/stay_on_top_pause.h"

#include "ui/widgets/x11_connection.h"
#include "ui/widgets/x11_stays_on_top.h"

#include <QWindow>

namespace {

void setStaysOnTop(QWidget& window, bool on)
{
    QWindow* handle = window.windowHandle();
    if (x11Connection()) {
        // On X11 the flags never change: new ones would make the platform window a new X window at
        // its next show, lost to whatever follows the window by its id, and a window the toolkit
        // creates or maps during the pause (a message before the first show) would take them for
        // the rest of the run. The window manager is asked instead, and only for a window on
        // screen: one not mapped has no state to change, and it is mapped on top, as its flags say.
        if (handle && window.isVisible())
            askX11StaysOnTop(*handle, on);
        return;
    }
    // setWindowFlags would hide and re-create the window, re-running its show handling: the
    // widget's flags change alone, and the platform window takes the hint in place.
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window.overrideWindowFlags(flags);
    if (handle)
        handle->setFlags(flags);
}

}  // namespace

StayOnTopPause::StayOnTopPause(QWidget* window)
    : window_(window),
      wasOnTop_(window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
{
    if (wasOnTop_)
        setStaysOnTop(*window, false);
}

StayOnTopPause::~StayOnTopPause()
{
    if (wasOnTop_ && window_)
        setStaysOnTop(*window_, true);
}
