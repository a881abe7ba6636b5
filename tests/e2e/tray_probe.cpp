// A tiny tray program for the harness's own tests: it docks an icon, writes its locale and whether
// it found a tray into probe.txt beside its executable, shows a window "Probe" on a double-click on
// the icon and quits from the icon's menu.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QFile report(QCoreApplication::applicationDirPath() + "/probe.txt");
    if (report.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream(&report) << QLocale::system().name() << '\n'
                             << (QSystemTrayIcon::isSystemTrayAvailable() ? "tray" : "no tray")
                             << '\n';
    }
    report.close();

    QPixmap picture(22, 22);
    picture.fill(Qt::darkGreen);
    QSystemTrayIcon icon{QIcon(picture)};
    QMenu menu;
    menu.addAction("Quitter", &app, &QCoreApplication::quit);
    icon.setContextMenu(&menu);

    QWidget window;
    window.setWindowTitle("Probe");
    window.resize(200, 80);
    QObject::connect(&icon, &QSystemTrayIcon::activated,
                     [&window](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::DoubleClick)
                             window.show();
                     });
    icon.show();
    return app.exec();
}
