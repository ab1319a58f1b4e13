// The floor for a card table's start-up: a bare Qt 6 Widgets window with the game's client size
// and a menu bar that paints 32 card pictures (white, a black outline, a rank in a bold fixed
// font), made before it is shown, in its first frame.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

#include <vector>

namespace {

class Table : public QWidget
{
public:
    Table()
    {
        QFont font("Courier New");
        font.setPixelSize(19);
        font.setBold(true);
        for (int i = 0; i < 32; ++i) {
            QImage card(71, 96, QImage::Format_RGB32);
            card.fill(Qt::white);
            QPainter p(&card);
            p.setPen(Qt::black);
            p.drawRect(0, 0, 70, 95);
            p.setFont(font);
            p.drawText(2, 18, QString::number(i % 8 + 1));
            m_cards.push_back(card);
        }
        setFixedSize(732, 445);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 79, 0));
        for (int i = 0; i < 32; ++i)
            p.drawImage(11 + 71 * (i % 8), 34 + 96 * (i / 8), m_cards[size_t(i)]);
    }

private:
    std::vector<QImage> m_cards;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"Partita", "Language", "?"})
        window.menuBar()->addMenu(title)->addAction("Item");
    window.setCentralWidget(new Table);
    window.show();
    return QApplication::exec();
}
