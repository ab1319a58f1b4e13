// The first floor of the circling, kept for comparison: one white card-sized picture shown 32
// times, moved in loops of its own at 60 frames a second on a plain QGraphicsView. One picture
// stays in the processor's cache, and its loops cover less of the view than the game's.
// Usage: bench_bare_circling_one_picture SETTLE_MS SECONDS (MeasuringWindow.h).
#include <cmath>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

#include "MeasuringWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 710, 384);
    QGraphicsView view(&scene);
    view.setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    view.setFixedSize(714, 388);
    QPixmap face(71, 96);
    face.fill(Qt::white);
    std::vector<QGraphicsPixmapItem*> cards;
    for (int i = 0; i < 32; ++i)
        cards.push_back(scene.addPixmap(face));
    double phase = 0;
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frame, &QTimer::timeout, [&] {
        phase += 0.1;
        for (int i = 0; i < 32; ++i)
            cards[i]->setPos(322 + 61 * std::cos(phase + i * 0.196),
                             146 + 61 * std::sin(phase + i * 0.196));
    });
    MeasuringWindow measuring(*view.viewport(), argc > 1 ? std::atoi(argv[1]) : 1000,
                              argc > 2 ? std::atoi(argv[2]) : 10);
    frame.start(16);
    view.show();
    measuring.begin();
    return QApplication::exec();
}
