// Preloaded into a program that runs under callgrind: the moment the program hears that its
// 427 x 208 window is mapped, the instructions counted so far are written out and the program ends,
// so that every program measured stops at the same point, before any painting or ending of its own.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>
#include <valgrind/callgrind.h>
#include <xcb/xcb.h>

namespace {

class MappedDump : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            return false;
        const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // handle() first: winId() would create a window not made yet.
            if (window->handle() && window->winId() == map->window && window->width() == 427
                && window->height() == 208) {
                CALLGRIND_DUMP_STATS_AT("mapped");
                _exit(0);
            }
        }
        return false;
    }
};

void installMappedDump()
{
    QCoreApplication::instance()->installNativeEventFilter(new MappedDump);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installMappedDump)
