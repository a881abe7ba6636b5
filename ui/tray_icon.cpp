#include "tray_icon.h"

#include "app_icon.h"
#include "window_texts.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject* parent)
    : NotificationArea(parent),
      icon_(new QSystemTrayIcon(programIcon(), this)),
      popupMenu1_(new QMenu),
      mnuAffiReg_(popupMenu1_->addAction(QStringLiteral("&Voir Tarvelle"))),
      mnuQuitter_(popupMenu1_->addAction(QStringLiteral("&Fermer")))
{
    QFont bold = mnuAffiReg_->font();
    bold.setBold(true);
    mnuAffiReg_->setFont(bold);
    popupMenu1_->setDefaultAction(mnuAffiReg_);
    icon_->setToolTip(windowTexts::title);
    icon_->setContextMenu(popupMenu1_);

    connect(mnuAffiReg_, &QAction::triggered, this, &TrayIcon::showRequested);
    connect(mnuQuitter_, &QAction::triggered, this, &TrayIcon::quitRequested);
    // A single click does nothing; a double-click shows the window once, whether the default
    // entry is enabled or not. The right button opens the menu through the icon itself.
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            emit showRequested();
    });
    // Without a notification area yet, Qt keeps the icon pending and docks it when one appears.
    icon_->show();
}

TrayIcon::~TrayIcon()
{
    delete popupMenu1_;
}

bool TrayIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setEntriesEnabled(bool enabled)
{
    mnuAffiReg_->setEnabled(enabled);
    mnuQuitter_->setEnabled(enabled);
}

void TrayIcon::remove()
{
    icon_->hide();
}
