// The game on screens of different pixel ratios side by side (screens.json: 1, 2 and 1.5 device
// pixels per pixel): moved from one to another, the window draws its faces, grid, marker and
// focus frame anew at the new ratio, with every card where it was and the game going on.
#include <QtTest>

#include <QScreen>

#include "CardFaces.h"
#include "DropMarker.h"
#include "FocusFrame.h"
#include "GameDriver.h"
#include "PixelRatioRedraw.h"
#include "Positions.h"

using namespace quindro;
using driver::Game;
using gridtext::Picture;

namespace {

QScreen* ScreenOfRatio(qreal dpr)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (qFuzzyCompare(screen->devicePixelRatio(), dpr))
            return screen;
    return nullptr;
}

void MoveTo(QWidget& window, qreal dpr)
{
    window.move(ScreenOfRatio(dpr)->geometry().topLeft() + QPoint(40, 40));
}

// Face c as it is drawn on a screen of the ratio.
QImage Face(int c, qreal dpr)
{
    Canvas canvas(CellWidth, CellHeight, Qt::white);
    canvas.setDevicePixelRatio(dpr);
    canvas.setFont(services::Font("Courier New", 14.25, true));
    DrawCard(canvas, MakeSuitImages(dpr), int16_t(c % 8 + 1), int16_t(c / 8 + 1));
    return canvas.snapshot();
}

QImage Grid(qreal dpr)
{
    TableSurface table(GridColumns * CellWidth, GridRows * CellHeight, QColor(0, 128, 0));
    table.canvas().setDrawStyle(Qt::DashDotDotLine);
    table.canvas().setDevicePixelRatio(dpr);
    DrawTableGrid(table);
    return table.canvas().image();
}

// The marker's frame at a phase, drawn at the ratio.
QImage MarkerFrame(float phase, qreal dpr)
{
    TableSurface table(GridColumns * CellWidth, GridRows * CellHeight, QColor(0, 128, 0));
    DropMarker marker(table);
    marker.setDevicePixelRatio(dpr);
    while (marker.MarkerPhase() != phase)
        marker.AnimCard();
    return marker.picClear().canvas().image();
}

// What of the window's pictures is not drawn as a screen of the ratio draws it.
QString NotDrawnAt(frmMain& w, qreal dpr)
{
    QStringList faults;
    for (int c = 0; c < CardCount; ++c)
        if (w.imgCard(c).canvas().image() != Face(c, dpr))
            faults << QString("face %1").arg(c);
    if (w.picTable().canvas().image() != Grid(dpr) ||
        !qFuzzyCompare(w.picTable().canvas().devicePixelRatio(), dpr))
        faults << "grid";
    if (!qFuzzyCompare(w.marker().picClear().canvas().devicePixelRatio(), dpr))
        faults << "marker";
    return faults.join(", ");
}

bool FacesAt(frmMain& w, qreal dpr)
{
    return qFuzzyCompare(w.imgCard(0).canvas().devicePixelRatio(), dpr);
}

// The table as the screen shows it, in device pixels.
QImage Shown(frmMain& w)
{
    return w.picTable().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels of the table cell, as shown.
QImage ShownCell(frmMain& w, Cell cell, qreal dpr)
{
    return Shown(w).copy(qRound(CellWidth * cell.Column * dpr), qRound(CellHeight * cell.Row * dpr),
                         qRound(CellWidth * dpr), qRound(CellHeight * dpr));
}

// A card of the dealt grid in an even column, whose cell starts on a whole device pixel.
std::pair<int, Cell> CardInAnEvenColumn(const TableGrid& grid)
{
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; c += 2)
            if (grid.at(c, r))
                return {grid.at(c, r) - 1, Cell{int16_t(c), int16_t(r)}};
    return {-1, {}};
}

// How many cards of the grid lie on their cells.
// The cards of grid that lie on their cells.
int CardsOnTheirCells(frmMain& w, const TableGrid& grid)
{
    int on = 0;
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            if (const int n = grid.at(c, r))
                on += w.imgCard(n - 1).left() == float(CellWidth * c) &&
                      w.imgCard(n - 1).top() == float(CellHeight * r);
    return on;
}

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(ScreenOfRatio(1) && ScreenOfRatio(2) && ScreenOfRatio(1.5),
                 "needs the offscreen platform's screens of tests/screens.json");
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    }

    // The redraw itself moves nothing: places, visibility, stacking and the marker's cell stay.
    void redrawingMovesNothing()
    {
        TableSurface table(GridColumns * CellWidth, GridRows * CellHeight, QColor(0, 128, 0));
        table.canvas().setDrawStyle(Qt::DashDotDotLine);
        Surface base(table, CellWidth, CellHeight, Qt::white);
        base.canvas().setFont(services::Font("Courier New", 14.25, true));
        SuitImages seme = MakeSuitImages();
        std::vector<Surface*> cards{new Surface(table, CellWidth, CellHeight, Qt::white, 0)};
        BuildCardFaces(base, seme, cards);
        for (int c = 0; c < CardCount; ++c) {
            cards[c]->move(12.25f * float(c), 3.5f * float(c));
            cards[c]->setVisible(c % 3 != 0);
            cards[c]->bringToFront();
        }
        DropMarker marker(table);
        marker.ShowAt(4, 2);
        marker.AnimCard();
        auto state = [&] {
            QStringList s;
            for (const Surface* card : cards)
                s << QString("%1,%2,%3,%4")
                         .arg(card->left())
                         .arg(card->top())
                         .arg(card->isVisible())
                         .arg(card->zValue());
            s << QString("marker %1,%2,%3")
                     .arg(marker.picClear().pos().x())
                     .arg(marker.picClear().pos().y())
                     .arg(marker.MarkerPhase());
            return s;
        };
        const QStringList before = state();
        RedrawAtPixelRatio({table, base, seme, cards, marker}, 2);
        QCOMPARE(state(), before);
        QCOMPARE(cards[31]->canvas().image(), Face(31, 2));
        QCOMPARE(table.canvas().image(), Grid(2));
        // The tile holds two device pixels for each of its pixels.
        QCOMPARE(table.canvas().devicePixelRatio(), 2.0);
        QCOMPARE(table.canvas().image().size(),
                 table.canvas().image().deviceIndependentSize().toSize() * 2);
        QCOMPARE(marker.picClear().canvas().image(), MarkerFrame(1, 2));
        QCOMPARE(seme[0].devicePixelRatio(), 2.0);
    }

    void drawnAnewWhileTheGameGoesOn_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("the idle circling, to 2") << "circling" << 2.0;
        QTest::newRow("the idle circling, to 1.5") << "circling" << 1.5;
        QTest::newRow("the middle of a deal, to 2") << "deal" << 2.0;
        QTest::newRow("the middle of a deal, to 1.5") << "deal" << 1.5;
        QTest::newRow("the celebration, to 2") << "celebration" << 2.0;
        QTest::newRow("the celebration, to 1.5") << "celebration" << 1.5;
    }
    void drawnAnewWhileTheGameGoesOn()
    {
        QFETCH(QString, moment);
        QFETCH(qreal, dpr);
        Game g;
        driver::Script during;
        int moves = 0;
        auto move = [&] {
            MoveTo(*g.w, dpr);
            ++moves;
        };
        services::testing::SetTimeOfDay(1234.0f); // the table number the new game deals
        if (moment == "circling") {
            g.script.when([&] { return g.Circling(); }, move);
            g.script.when([&] { return FacesAt(*g.w, dpr); },
                          [&] { g.w->mnuPartita(0).trigger(); });
            g.w->Form_Load();
        } else if (moment == "deal") {
            g.script.when([&] { return g.Circling(); }, [&] { g.w->mnuPartita(0).trigger(); });
            // A dozen cards on their cells, the rest still to come. The deal runs inside the
            // script's step that chose the new game: a second script sees it. The game takes the
            // deal once it is laid out: the cells are those of the table the seed draws.
            RandomSource seeded;
            seeded.SeedFromTimeOfDay(1234.0f);
            const TableGrid dealing = positions::Dealt(NewTableNumber(seeded));
            during.when(
                [&] {
                    return g.w->glide().running() && !g.w->motion().EffectRun() &&
                           CardsOnTheirCells(*g.w, dealing) >= 12;
                },
                move);
            g.w->Form_Load();
        } else {
            g.StartAndDeal();
            g.Arrange(positions::NearlyWon);
            g.tick = 0.5;
            g.script.when([&] { return g.w->motion().EffectRun() && !g.asked.isEmpty(); }, move);
            g.Drag(Picture("8C"), QPointF(7 * CellWidth, 0));
        }
        QVERIFY(g.script.done());
        QVERIFY(during.done());
        QCOMPARE(moves, 1);
        QCOMPARE(g.w->screen(), ScreenOfRatio(dpr));
        QCOMPARE(NotDrawnAt(*g.w, dpr), QString());

        if (moment == "celebration") {
            // It circled on to its end and gathered the cards at the left, as undisturbed.
            for (int i = 0; i < CardCount; ++i)
                QCOMPARE(QPointF(g.w->imgCard(i).left(), g.w->imgCard(i).top()), QPointF(24, 146));
            QVERIFY(g.clock >= 70.0);
            QCOMPARE(g.asked.size(), 1);
            return;
        }
        // The deal ended as it would have anywhere: every card on its cell of the table dealt.
        QCOMPARE(gridtext::Format(g.w->grid()),
                 gridtext::Format(positions::Dealt(g.w->TableNumber())));
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
        QVERIFY(g.w->menusOn());
        if (dpr == 2.0) {
            // The player sees the face itself, drawn for this screen, not one made for another
            // and scaled up.
            const auto [card, cell] = CardInAnEvenColumn(g.w->grid());
            QCOMPARE(ShownCell(*g.w, cell, dpr),
                     Face(card, dpr).convertToFormat(QImage::Format_RGB32));
        }
    }

    void theMarkerOfAHeldCardIsDrawnAnew()
    {
        Game g;
        g.StartAndDeal();
        const auto move = driver::FindLegalMove(g.w->grid());
        QVERIFY(move);
        const QPointF grab(35, 48);
        const QPointF target(CellWidth * move->target.Column, CellHeight * move->target.Row);
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(move->picture, grab));
        QTest::mouseMove(g.handle(), g.WindowPos(target + grab));
        QTest::mouseMove(g.handle(), g.WindowPos(target + grab + QPointF(1, 0)));
        QTRY_VERIFY(g.w->marker().isVisible());
        QTRY_VERIFY(g.w->marker().MarkerPhase() > 2);

        MoveTo(*g.w, 2);
        QTRY_VERIFY(FacesAt(*g.w, 2));
        const float phase = g.w->marker().MarkerPhase();
        QCOMPARE(g.w->marker().picClear().canvas().image(), MarkerFrame(phase, 2));
        QVERIFY(g.w->hold().DragActive);
        QVERIFY(g.w->hold().TargetReady);

        // The held card drops where the marker showed.
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(target + grab));
        QCOMPARE(g.w->grid().at(move->target.Column, move->target.Row), move->picture + 1);
        QCOMPARE(NotDrawnAt(*g.w, 2), QString());
    }

    // The keyboard's frame: one pixel of black, three of blue, one of white, in device pixels of
    // the new screen.
    void theFocusFrameIsSharpOnTheNewScreen()
    {
        Game g;
        g.StartAndDeal();
        g.FocusOn(Cell{2, 1});
        QVERIFY(g.w->keyboard().frameShown());
        MoveTo(*g.w, 2);
        QTRY_VERIFY(FacesAt(*g.w, 2));
        const QImage shown = Shown(*g.w);
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        const int y = qRound(CellHeight * 1.5 * 2); // half-way down row 1
        const int x = CellWidth * 2 * 2;
        const QRgb blue = FocusFrame::BandColor().rgb();
        const QList<QRgb> across{
            qRgb(0, 0, 0),       qRgb(0, 0, 0),      blue, blue, blue, blue, blue, blue,
            qRgb(255, 255, 255), qRgb(255, 255, 255)};
        for (int i = 0; i < int(across.size()); ++i)
            QCOMPARE(shown.pixel(x + i, y), across[i]);
    }

    void backToTheFirstScreen()
    {
        Game g;
        g.script.when([&] { return g.Circling(); }, [&] { MoveTo(*g.w, 2); });
        g.script.when([&] { return FacesAt(*g.w, 2); }, [&] { MoveTo(*g.w, 1); });
        g.script.when([&] { return FacesAt(*g.w, 1); }, [&] { g.w->mnuPartita(0).trigger(); });
        g.w->Form_Load();
        QVERIFY(g.script.done());
        QCOMPARE(NotDrawnAt(*g.w, 1), QString());
        QCOMPARE(g.w->imgCard(5).canvas().image().size(), QSize(71, 96));
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
