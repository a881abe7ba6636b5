// A second reference for the start-up and memory figures: the bare window with the least any
// window of Tarvelle's must do: one line of text (so fonts are loaded), a single-instance socket
// and an icon in the notification area when there is one.
#include <QApplication>
#include <QLabel>
#include <QLocalServer>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLocalServer server;
    QLocalServer::removeServer(QStringLiteral("tarvelle-bench-text-window"));
    server.listen(QStringLiteral("tarvelle-bench-text-window"));
    QWidget window;
    window.setFixedSize(427, 208);
    QLabel caption(QStringLiteral("Conversion :"), &window);
    caption.adjustSize();
    QPixmap picture(22, 22);
    picture.fill(Qt::blue);
    QSystemTrayIcon icon{QIcon(picture)};
    icon.show();
    window.show();
    return QApplication::exec();
}
