// A plain Qt window, the yardstick of scripts/start-time.py: how soon any Qt
// program shows a window on this machine.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
