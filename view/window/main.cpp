#include <QApplication>

#include "frmMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quindro");
    quindro::frmMain frmMain;
    frmMain.Form_Load();
    return QApplication::exec();
}
