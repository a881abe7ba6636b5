// The reference for the start-up and memory figures: a bare window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(427, 208);
    window.show();
    return QApplication::exec();
}
