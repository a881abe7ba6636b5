#pragma once
#include <QString>

// The notification-area icon's menu, and what the start-up prints on standard error, in UTF-8 (a
// no-break space is written \u00a0, to be seen).
namespace desktopTexts {

// The icon's menu: "&" marks the accelerator.
inline const QString showEntry = QStringLiteral("&Voir Tarvelle");
inline const QString quitEntry = QStringLiteral("&Fermer");

// %1 is the settings file.
inline const QString unguardedStart = QStringLiteral(
    "impossible de s'assurer qu'aucune autre instance n'utilise %1\u00a0; démarrage quand même");

// Why no display opened: "pas d'affichage : " and its causes, joined by " ; ".
inline const QString noDisplay = QStringLiteral("pas d'affichage\u00a0: ");
inline const QString causeSeparator = QStringLiteral("\u00a0; ");
inline const QString noSession =
    QStringLiteral("aucune session graphique (ni DISPLAY ni WAYLAND_DISPLAY)");
// %1 is the platform asked for.
inline const QString platformFailed = QStringLiteral("la plateforme %1 demandée ne s'ouvre pas");
inline const QString emptyDisplay = QStringLiteral("DISPLAY vide");
// %1 is the X display.
inline const QString noXServer = QStringLiteral("aucun serveur X ne répond sur %1");
// %1 is the Wayland display.
inline const QString noRuntimeFolder = QStringLiteral("XDG_RUNTIME_DIR vide pour %1");
// %1 is the Wayland display.
inline const QString noCompositor = QStringLiteral("aucun compositeur Wayland ne répond sur %1");
inline const QString noWaylandPlugin =
    QStringLiteral("greffon Wayland de Qt absent (paquet qt6-wayland)");

}  // namespace desktopTexts
