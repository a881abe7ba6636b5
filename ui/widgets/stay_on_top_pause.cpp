#include "ui/widgets/stay_on_top_pause.h"

#include "ui/widgets/x11_stays_on_top.h"

#include <QWindow>

namespace {

void setStaysOnTop(QWidget& window, bool on)
{
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // setWindowFlags would hide and re-create the window, re-running its show handling: the
    // widget's flags change alone, and the platform window takes the hint in place. On X11 new
    // flags would still make the platform window a new X window at its next show, lost to whatever
    // follows the window by its id: the window manager is asked instead.
    window.overrideWindowFlags(flags);
    QWindow* handle = window.windowHandle();
    if (handle && !askX11StaysOnTop(*handle, on))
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
