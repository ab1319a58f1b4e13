// Renders the game's main moments to PNG files, headless: `screenshots <folder>`, which
// `make screenshots` runs for the README's pictures in docs/.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>

#include "CardInfo.h"
#include "GameDriver.h"
#include "Positions.h"

using namespace quindro;

namespace {

void Save(QWidget& widget, const QString& path)
{
    widget.grab().save(path);
}

// The window with another of its windows drawn over it where it stands: offscreen, a grab of
// the main window holds neither the splash nor an open menu.
void SaveWith(QWidget& window, QWidget& over, const QString& path)
{
    QPixmap shot = window.grab();
    QPainter p(&shot);
    p.drawPixmap(over.geometry().topLeft() - window.geometry().topLeft(), over.grab());
    p.end();
    shot.save(path);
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
        FrmAbout about(g.w.get());
        about.show();
        SaveWith(*g.w, about, out + "/splash.png");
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
            if (g.w->grid().at(c, r) != 0 || left == 0 || Value(PictureOf(left)) == 8)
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

    // The celebration circling after the win message, then a new game, which ends it.
    g.Arrange(positions::NearlyWon);
    frames = 0;
    g.script.when([&] { return g.w->motion().EffectRun() && !g.asked.isEmpty() && ++frames > 60; },
                  [&] {
                      Save(*g.w, out + "/win.png");
                      g.answers = {services::Answer::Yes};
                      g.w->mnuPartita(0).trigger();
                  });
    g.Drag(gridtext::ParseCard("8C") - 1, QPointF(7 * CellWidth, 0));

    // In English, its game menu opened with F10.
    g.w->mnuLang_Click(2);
    g.w->activateWindow();
    if (!QTest::qWaitForWindowActive(g.w.get()))
        qWarning("the window never became active: the English menu may not open");
    QTest::keyClick(g.w.get(), Qt::Key_F10);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QTest::qWait(40);
        SaveWith(*g.w, *menu, out + "/english.png");
        menu->close();
    }
    return 0;
}
