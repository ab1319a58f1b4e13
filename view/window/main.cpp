#include <QApplication>

#include "frmMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quindro");
    // The desktop entry's id: Wayland's app id, so that docks and task bars find the launcher.
    // X11's WM_CLASS takes the application name as its class, which the entry names.
    QGuiApplication::setDesktopFileName("example.fogliaverde.Quindro");
    quindro::frmMain frmMain;
    frmMain.Form_Load();
    return QApplication::exec();
}
