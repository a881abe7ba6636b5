#include "ui/widgets/stay_on_top_pause.h"

#include <QWindow>

namespace {

void setStaysOnTop(QWidget& window, bool on)
{
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // setWindowFlags would hide and re-create the window, re-running its show handling; the
    // platform window takes the new hint in place instead.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle())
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
