// Renders the game's main moments to PNG files, headless: `screenshots <folder>`.
#include <QApplication>
#include <QDir>
#include <QLabel>

#include "CardInfo.h"
#include "GameDriver.h"

using namespace quindro;

namespace {

void Save(QWidget& widget, const QString& path)
{
    widget.grab().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? argv[1] : ".";
    QDir().mkpath(out);
    driver::Game g;
    g.onSplash = [&] {
        // The splash over the stacked cards.
        QPixmap shot = g.w->grab();
        FrmAbout about(g.w.get());
        about.show();
        QPainter p(&shot);
        p.drawPixmap(about.geometry().topLeft() - g.w->geometry().topLeft(), about.grab());
        p.end();
        shot.save(out + "/splash.png");
    };
    int frames = 0;
    g.script.when([&] { return g.Circling() && ++frames > 40; },
                  [&] { Save(*g.w, out + "/circling.png"); });
    g.StartAndDeal();
    Save(*g.w, out + "/dealt.png");

    // Hold a card over its drop cell, marker pulsing under it.
    for (int r = 0; r < GridRows; ++r)
        for (int c = 1; c < GridColumns; ++c) {
            const int left = g.w->grid().at(c - 1, r);
            if (g.w->grid().at(c, r) != 0 || left == 0 || Value(left - 1) == 8)
                continue;
            const QPointF target(CellWidth * c + 20, CellHeight * r + 25);
            const QPointF grab(35, 48);
            QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(left, grab));
            QTest::mouseMove(g.handle(), g.WindowPos(target + grab));
            QTest::mouseMove(g.handle(), g.WindowPos(target + grab + QPointF(1, 0)));
            QTest::qWait(40);
            Save(*g.w, out + "/dragging.png");
            QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(target + grab));
            r = GridRows;
            break;
        }
    g.WaitForGlide();
    return 0;
}
