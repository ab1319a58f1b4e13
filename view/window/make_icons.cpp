// Build step: writes the program's icon at the sizes desktops look for, `make_icons <folder>`.
#include <QDir>
#include <QGuiApplication>

#include "GameIcon.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? argv[1] : ".";
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(out).arg(size);
        QDir().mkpath(folder);
        if (!quindro::GameIconImage(size).save(folder + "/example.fogliaverde.Quindro.png"))
            return 1;
    }
    return 0;
}
