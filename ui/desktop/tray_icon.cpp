#include "ui/desktop/tray_icon.h"

#include "ui/desktop/app_icon.h"
#include "ui/desktop/desktop_texts.h"
#include "ui/desktop/notification_area_probe.h"
#include "ui/window/window_texts.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject* parent, NotificationAreaProbe* probe)
    : NotificationArea(parent),
      probe_(probe ? probe : new DesktopNotificationAreaProbe),
      menu_(new QMenu),
      showAction_(new QAction(desktopTexts::showEntry, this)),
      quitAction_(new QAction(desktopTexts::quitEntry, this))
{
    probe_->setParent(this);
    menu_->addActions({showAction_, quitAction_});
    // The historical names of the menu and its entries.
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    showAction_->setObjectName(QStringLiteral("MnuAffiReg"));
    quitAction_->setObjectName(QStringLiteral("MnuQuitter"));
    QFont bold = showAction_->font();
    bold.setBold(true);
    showAction_->setFont(bold);
    menu_->setDefaultAction(showAction_);
    connect(showAction_, &QAction::triggered, this, &TrayIcon::showRequested);
    connect(quitAction_, &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(probe_, &NotificationAreaProbe::changed, this, &TrayIcon::areaChanged);
    makeIconInAnArea();
}

TrayIcon::~TrayIcon()
{
    delete menu_;
}

void TrayIcon::makeIconInAnArea()
{
    // Asked right before the toolkit asks the same, so that both settle on the same kind.
    const bool host = probe_->hasStatusNotifierHost();
    if (!host && !probe_->hasXEmbedTray())
        return;
    statusNotifierItem_ = host;
    icon_ = new QSystemTrayIcon(programIcon(), this);
    icon_->setToolTip(windowTexts::title);
    icon_->setContextMenu(menu_);
    // The right button opens the menu through the icon itself. A double-click shows the window
    // once, whether the default entry is enabled or not; a single click does nothing, except on a
    // StatusNotifierItem host, where it is the one way to the window. There the middle button
    // (SecondaryActivate) is an activation too, the lesser one, and the window is the only thing
    // to activate: a menu of the program's own would open under XWayland wherever the pointer last
    // was over an X window, and beside a menu the host draws itself, closing only with a click in
    // another program.
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick
                    || (statusNotifierItem_
                        && (reason == QSystemTrayIcon::Trigger
                            || reason == QSystemTrayIcon::MiddleClick)))
                    emit showRequested();
                // A StatusNotifierItem host that draws no menus (swaybar) asks the item to show its
                // own (ContextMenu). The toolkit passes on the request without the host's point:
                // the pointer, over the host's icon as the user pressed, stands for it.
                if (statusNotifierItem_ && reason == QSystemTrayIcon::Context)
                    menu_->popup(QCursor::pos());
            });
    // An XEmbed icon docks by itself in a tray that appears after it; a StatusNotifierItem
    // registers again with a host that restarts.
    icon_->show();
}

void TrayIcon::areaChanged()
{
    if (removed_)
        return;
    if (!icon_) {
        makeIconInAnArea();
        return;
    }
    if (statusNotifierItem_ && !probe_->hasStatusNotifierHost())
        emit areaLost();
}

bool TrayIcon::isAvailable() const
{
    if (!icon_)
        return false;
    return statusNotifierItem_ ? probe_->hasStatusNotifierHost() : probe_->hasXEmbedTray();
}

void TrayIcon::setEntriesEnabled(bool enabled)
{
    showAction_->setEnabled(enabled);
    quitAction_->setEnabled(enabled);
}

void TrayIcon::remove()
{
    removed_ = true;
    if (icon_)
        icon_->hide();
}
