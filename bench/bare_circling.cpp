// The baseline for the circling: 32 card-sized pictures moved in loops at 60 frames a second
// on a plain QGraphicsView, the least any Qt program can spend on that motion.
#include <cmath>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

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
    frame.start(16);
    view.show();
    return QApplication::exec();
}
