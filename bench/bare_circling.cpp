// The floor of the circling: what the least Qt program that shows the game's idle circling
// spends. A window of the game's size with a menu bar holds a graphics view like the game's
// table (a sunken frame round 710 x 384, one rectangle repainted a frame, a green dotted table
// repeated from one tile under an opaque view) on which 32 distinct card pictures travel the
// game's loops: each starts in the middle of the table a thirty-second of a turn after the one
// before and steps as the game's cards do, frames paced as the game paces them.
// Usage: bench_bare_circling SETTLE_MS SECONDS (MeasuringWindow.h).
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "MeasuringWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

QPixmap Face(int i)
{
    QImage card(71, 96, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter p(&card);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 70, 95);
    const QColor ink = i < 16 ? Qt::black : Qt::red;
    QFont font("Liberation Mono");
    font.setPixelSize(19);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(2, 18, QString::number(i % 8 + 1));
    // Pips enough that no two pictures are alike.
    for (int k = 0; k <= i % 8; ++k)
        p.fillRect(15 + 26 * (k % 2), 8 + 20 * (k / 2), 15, 17 - i / 8, ink);
    return QPixmap::fromImage(card);
}

// A picture on the scene and nothing else: no shape, no selection, no transformation.
class CardItem : public QGraphicsItem
{
public:
    explicit CardItem(QPixmap face) : m_face(std::move(face)) {}
    QRectF boundingRect() const override { return QRectF(0, 0, 71, 96); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->drawPixmap(0, 0, m_face);
    }

private:
    QPixmap m_face;
};

// The table repeated from its tile under everything, and nothing under it.
class TableView : public QGraphicsView
{
public:
    TableView(QGraphicsScene* scene, QWidget* parent, QPixmap tile)
        : QGraphicsView(scene, parent), m_tile(std::move(tile))
    {
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Tile by tile: a tiled fill of more than about a hundred rows is handed to worker threads,
    // which cost more than they save.
    void drawBackground(QPainter* painter, const QRectF& rect) override
    {
        const QRect exposed = rect.toAlignedRect();
        for (int y = exposed.top() - exposed.top() % 60; y <= exposed.bottom(); y += 60)
            for (int x = exposed.left() - exposed.left() % 60; x <= exposed.right(); x += 60)
                painter->drawPixmap(x, y, m_tile);
    }

private:
    QPixmap m_tile;
};

QPixmap TableTile()
{
    QPixmap tile(60, 60);
    tile.fill(QColor(0, 128, 0));
    QPainter p(&tile);
    p.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
    for (int d = 0; d < 60; d += 10) {
        p.drawLine(d, 0, d, 60);
        p.drawLine(0, d, 60, d);
    }
    return tile;
}

// Whole refreshes of the screen nearest to a 60 Hz frame; 16 ms where the rate is unknown.
double FrameMs(const QScreen* screen)
{
    const double hz = screen ? screen->refreshRate() : 0;
    if (!(hz >= 20 && hz <= 1000))
        return 16;
    const double refresh = 1000 / hz;
    return std::max(1.0, std::round(1000.0 / 60 / refresh)) * refresh;
}

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"Partita", "Language", "?"})
        window.menuBar()->addMenu(title)->addAction("Item");
    auto* client = new QWidget(&window);
    client->setFixedSize(732, 445);
    window.setCentralWidget(client);

    QGraphicsScene scene(0, 0, 710, 384);
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    auto* view = new TableView(&scene, client, TableTile());
    view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    view->setLineWidth(2);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    view->setOptimizationFlags(QGraphicsView::DontSavePainterState);
    view->setFixedSize(714, 388);
    view->move(8, 32);

    struct Card
    {
        CardItem* item;
        float left = 322;
        float top = 146;
        float phase;
    };
    std::vector<Card> cards;
    for (int i = 0; i < 32; ++i) {
        auto* item = new CardItem(Face(i));
        scene.addItem(item);
        cards.push_back({item, 322, 146, 6.28f / 32 * float(i)});
        cards.back().item->setPos(322, 146);
    }
    auto step = [&] {
        for (Card& c : cards) {
            c.phase += 0.1f;
            if (c.phase > 6.28f)
                c.phase = 0;
            c.left = float(std::nearbyint(c.left + 6.12f * std::cos(c.phase)));
            c.top = float(std::nearbyint(c.top + 6.19f * std::sin(c.phase)));
            c.item->setPos(c.left, c.top);
        }
    };

    MeasuringWindow measuring(*view->viewport(), argc > 1 ? std::atoi(argv[1]) : 1000,
                              argc > 2 ? std::atoi(argv[2]) : 10);
    window.show();
    const double pace = FrameMs(window.screen());
    double due = NowMs();
    QTimer frame;
    frame.setSingleShot(true);
    frame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frame, &QTimer::timeout, [&] {
        step();
        const double now = NowMs();
        due = due + pace > now ? due + pace : now + pace;
        frame.start(int(std::lround(due - now)));
    });
    frame.start(0);
    measuring.begin();
    return QApplication::exec();
}
