#include "ui/widgets/normal_state_keeper.h"

#include "ui/widgets/wayland_platform.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

NormalStateKeeper::NormalStateKeeper(QWidget& window, std::function<void()> mapAnew)
    : QObject(&window),
      window_(window),
      mapAnew_(std::move(mapAnew))
{
    // Elsewhere the window manager draws the frame, from the window's flags.
    if (onWaylandPlatform())
        window.installEventFilter(this);
}

bool NormalStateKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // The window system's window is made at the first show, and anew when the flags change.
    if (watched == &window_ && event->type() == QEvent::Show)
        follow(window_.windowHandle());
    return QObject::eventFilter(watched, event);
}

void NormalStateKeeper::follow(QWindow* handle)
{
    if (!handle || handle == followed_)
        return;
    if (followed_)
        disconnect(followed_, nullptr, this, nullptr);
    followed_ = handle;
    // The title bar changes the state of the window system's window alone, which the widget may
    // never hear of; queued, as it does so from within its handling of the click.
    connect(handle, &QWindow::windowStateChanged, this, &NormalStateKeeper::answerStateChange,
            Qt::QueuedConnection);
}

void NormalStateKeeper::answerStateChange(Qt::WindowState state)
{
    QWindow* handle = followed_;
    if (!handle || !window_.isVisible())
        return;
    if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
        constexpr Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
        window_.setWindowState(window_.windowState() & ~refused);
        handle->setWindowStates(handle->windowStates() & ~refused);
    } else if (state == Qt::WindowMinimized) {
        // Wayland never tells a window it is minimised: Qt takes the state back at once, and the
        // request is all there is to hear. Mapped anew without it, the window asks for it no more.
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        handle->setWindowStates(handle->windowStates() & ~Qt::WindowMinimized);
        mapAnew_();
    }
}
