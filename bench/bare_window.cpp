// The baseline: a bare Qt 6 Widgets window with the game's client size and a menu bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"Partita", "Language", "?"})
        window.menuBar()->addMenu(title)->addAction("Item");
    auto* client = new QWidget(&window);
    client->setFixedSize(732, 445);
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
