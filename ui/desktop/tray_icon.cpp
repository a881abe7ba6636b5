#include "ui/desktop/tray_icon.h"

#include "ui/desktop/app_icon.h"
#include "ui/desktop/notification_area_probe.h"
#include "ui/window/window_texts.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject* parent, NotificationAreaProbe* probe)
    : NotificationArea(parent),
      probe_(probe ? probe : new DesktopNotificationAreaProbe),
      popupMenu1_(new QMenu),
      mnuAffiReg_(popupMenu1_->addAction(QStringLiteral("&Voir Tarvelle"))),
      mnuQuitter_(popupMenu1_->addAction(QStringLiteral("&Fermer")))
{
    probe_->setParent(this);
    QFont bold = mnuAffiReg_->font();
    bold.setBold(true);
    mnuAffiReg_->setFont(bold);
    popupMenu1_->setDefaultAction(mnuAffiReg_);
    connect(mnuAffiReg_, &QAction::triggered, this, &TrayIcon::showRequested);
    connect(mnuQuitter_, &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(probe_, &NotificationAreaProbe::changed, this, &TrayIcon::areaChanged);
    makeIconInAnArea();
}

TrayIcon::~TrayIcon()
{
    delete popupMenu1_;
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
    icon_->setContextMenu(popupMenu1_);
    // The right button opens the menu through the icon itself. A double-click shows the window
    // once, whether the default entry is enabled or not; a single click does nothing, except on a
    // StatusNotifierItem host, where it is the one way to the window.
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && statusNotifierItem_))
            emit showRequested();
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
    mnuAffiReg_->setEnabled(enabled);
    mnuQuitter_->setEnabled(enabled);
}

void TrayIcon::remove()
{
    removed_ = true;
    if (icon_)
        icon_->hide();
}
