#include "ui/window/conversion_announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <utility>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace {

// Long enough to span the steps of a held key, short enough to follow its last step at once.
constexpr int pauseMs = 300;

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Sends the accessibility bus the description change of `control`, carrying `description` itself,
// on the toolkit's own connection to that bus, so that it comes from the control screen readers
// know. The toolkit's own description event cannot serve: up to Qt 6.4 it carries the control
// instead of its text, which screen readers fail to read.
void tellDescription(QAccessibleInterface* control, const QString& description)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QDBusMessage change = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/")
            + QString::number(QAccessible::uniqueId(control)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(description)) << QVariantMap();
    bus.send(change);
}
#endif

}  // namespace

ConversionAnnouncer::ConversionAnnouncer(QWidget& window) : QObject(&window), window_(window)
{
    pause_.setSingleShot(true);
    pause_.setInterval(pauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] {
        if (!pending_)
            return;
        pending_ = false;
        announce();
        pause_.start();
    });
    // What changed while a message box had the focus is said once the focus is back, after the
    // control that takes it, which the toolkit tells once this signal is handled.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (awaitingFocus_ && now && now->window() == &window_)
            QMetaObject::invokeMethod(
                this, [this] { announce(); }, Qt::QueuedConnection);
    });
}

void ConversionAnnouncer::update(const QString& state, const QString& spoken)
{
    if (state == state_)
        return;
    state_ = state;
    spoken_ = spoken;
    if (pause_.isActive()) {
        pending_ = true;
        return;
    }
    pause_.start();
    // Once the event that made the change is done: an arrow key in a group of choices checks the
    // next one before moving the focus there, where the amount is to be said.
    QMetaObject::invokeMethod(
        this, [this] { announce(); }, Qt::QueuedConnection);
}

void ConversionAnnouncer::beforeMessage()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Checked on Qt 6.8 with Orca 48, which presents the box's window before the value changes that
    // came before it, and then no longer the value of a control outside the box; Orca 43 says the
    // value in its turn.
    QWidget* focus = QApplication::focusWidget();
    QAccessibleInterface* control = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    stepValue_ = control ? control->text(QAccessible::Value) : QString();
#endif
}

void ConversionAnnouncer::afterMessage()
{
    stepValue_.clear();
    // The window takes the focus back a moment after the box closes, once the desktop activates it.
    awaitingFocus_ = true;
}

void ConversionAnnouncer::announce()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &window_)
        return;
    awaitingFocus_ = false;
    const QString spoken = stepValue_.isEmpty() ? spoken_ : std::exchange(stepValue_, QString());
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focus);
    if (!control || spoken.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Checked on Qt 6.8 with Orca 48: the toolkit's announcement, said as it comes.
    QAccessibleAnnouncementEvent announcement(control, spoken);
    QAccessible::updateAccessibility(&announcement);
#else
    // Checked on Qt 6.4 with Orca 43, which has no announcements: said as the description change
    // carries it; the control's own description, sent straight after, is what is read of it from
    // then on (an empty one is not said).
    tellDescription(control, spoken);
    tellDescription(control, control->text(QAccessible::Description));
#endif
}
