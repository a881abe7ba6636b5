#pragma once
#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The notification-area icon with its menu: "&Voir Tarvelle" (default, bold) and "&Fermer".
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    QAction* mnuAffiReg() const { return mnuAffiReg_; }
    QAction* mnuQuitter() const { return mnuQuitter_; }
    QMenu* popupMenu1() const { return popupMenu1_; }

    // Both entries enabled or disabled together, around a modal interaction.
    void setEntriesEnabled(bool enabled);
    // Takes the icon out of the notification area at once.
    void remove();
    bool isPresent() const;

signals:
    // MnuAffiRegClick: from the default entry, or from a double-click on the icon.
    void showRequested();
    // MnuQuitterClick.
    void quitRequested();

private:
    QSystemTrayIcon* icon_;
    QMenu* popupMenu1_;
    QAction* mnuAffiReg_;
    QAction* mnuQuitter_;
};
