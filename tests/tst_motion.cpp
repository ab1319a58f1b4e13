/*
 * Checks how cards travel over the table: the path a glide follows, glides driven by the event
 * loop, and the gather, fan-out, deal and circling, which return only when they are over. Those
 * longer movements pump events while they run, so a zero timer both counts their frames and lets a
 * test act in the middle of one. Tests build a fresh table with frame pacing off and a clock that
 * advances when read, which makes frame counts exact. The later tests start a deal inside a
 * running movement and check that the movement gives way.
 */
#include <QtTest>

#include <cmath>

#include "Choreography.h"
#include "DropMarker.h"
#include "Deal.h"
#include "RandomSource.h"
#include "Glide.h"
#include "Rounding.h"
#include "Services.h"
#include "Surface.h"
#include "TableGate.h"
#include "TableSurface.h"

using namespace quindro;

// QFETCH and addColumn carry the enum through QVariant. The macro has to stand outside any
// namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(quindro::Movements::Kind)

namespace {

// The table of the game with its 32 cards, unpaced, on a clock the test moves.
struct Table
{
    TableSurface surface{710, 384, QColor(0, 128, 0)};
    // Glide and Choreography receive this vector while it is still empty and must see the cards
    // the constructor adds later. It also has to be declared before them, since members are built
    // in declaration order.
    std::vector<Surface*> cards;
    TableGate gate{surface};
    bool inPlay = false;
    DropMarker marker{surface};
    Glide glide{cards, gate};
    Choreography motion{surface, cards, glide};
    // Seconds, advanced by tick at each reading and by nothing else. Code that waits for time to
    // pass therefore ends after a fixed number of readings, however fast the machine is.
    double clock = 0;
    double tick = 0.01;
    int pumps = 0;
    QTimer pumpCounter;

    Table()
    {
        services::testing::SetFramePacingMs(0);
        services::testing::SetElapsedClock([this] { return clock += tick; });
        // The gate asks this condition instead of storing a state, so changing inPlay alone has no
        // effect until reconsider() is called; setInPlay does both.
        gate.closeWhile(TableGate::Reason::OutOfPlay, [this] { return !inPlay; });
        for (int i = 0; i < 32; ++i)
            cards.push_back(new Surface(surface, 71, 96, Qt::white, i));
        surface.show();
        // An unpaced zero timer fires once at every pump: it counts the frames.
        QObject::connect(&pumpCounter, &QTimer::timeout, [this] { ++pumps; });
        pumpCounter.start(0);
    }
    ~Table()
    {
        // The clock hook captures this table and is global, so it must be cleared before the table
        // goes, or the next reading would use a dead object.
        services::testing::SetElapsedClock({});
        services::testing::SetFramePacingMs(16);
    }
    void setInPlay(bool on)
    {
        inPlay = on;
        gate.reconsider();
    }
    QPointF at(int card) const { return {cards[card]->left(), cards[card]->top()}; }
};

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Tests share no table, so
// none depends on the order in which they run.
class TestMotion : public QObject
{
    Q_OBJECT

private slots:
    void calcPath_data()
    {
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<QPointF>("card");
        QTest::addColumn<int>("points");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("last");
        // Points lie 6 pixels apart and are counted from the target towards the card. The rows
        // agree with (distance + 1) / 6 rounded down: 100 gives 16, 10 gives 1, and 11 gives 2,
        // whose last point at 12 lies beyond the card.
        QTest::newRow("100 down keeps 16")
            << QPointF(0, 0) << QPointF(0, 100) << 16 << QPointF(0, 6) << QPointF(0, 96);
        QTest::newRow("equal positions keep none")
            << QPointF(50, 50) << QPointF(50, 50) << 0 << QPointF() << QPointF();
        QTest::newRow("below 5 keeps none")
            << QPointF(0, 0) << QPointF(4, 0) << 0 << QPointF() << QPointF();
        QTest::newRow("5 keeps one")
            << QPointF(0, 0) << QPointF(5, 0) << 1 << QPointF(6, 0) << QPointF(6, 0);
        QTest::newRow("10 keeps one")
            << QPointF(0, 0) << QPointF(10, 0) << 1 << QPointF(6, 0) << QPointF(6, 0);
        QTest::newRow("11 keeps two")
            << QPointF(0, 0) << QPointF(11, 0) << 2 << QPointF(6, 0) << QPointF(12, 0);
        QTest::newRow("leftwards")
            << QPointF(300, 200) << QPointF(0, 200) << 50 << QPointF(294, 200) << QPointF(0, 200);
    }
    void calcPath()
    {
        QFETCH(QPointF, target);
        QFETCH(QPointF, card);
        QFETCH(int, points);
        QFETCH(QPointF, first);
        QFETCH(QPointF, last);
        MovePathTable path{};
        CalcPath(float(target.x()), float(target.y()), float(card.x()), float(card.y()), path);
        // Entry 0 holds the number of points; the points themselves start at entry 1, nearest the
        // target first.
        QCOMPARE(int(path[0][0]), points);
        if (points > 0) {
            QCOMPARE(QPointF(path[1][0], path[1][1]), first);
            QCOMPARE(QPointF(std::round(path[points][0]), std::round(path[points][1])), last);
        }
    }

    void aGlideShowsEveryTenthPointAndLandsExactly()
    {
        Table t;
        // A distance of 100 gives 16 points. The first tick goes ten back to point 6, at 6 * 6 =
        // 36, and the second has fewer than ten left and lands on the target.
        t.cards[5]->move(0, 100);
        t.setInPlay(true);
        QSignalSpy landed(&t.glide, &Glide::landed);
        QSignalSpy ticks(&t.glide, &Glide::stepped);
        QList<qreal> shown;
        connect(t.cards[5], &Surface::yChanged, [&] { shown << t.cards[5]->y(); });
        t.glide.StartGlide(5, 0, 0);
        QVERIFY(t.glide.running());
        QVERIFY(!t.surface.isEnabled());
        // StartGlide returns at once and the ticks come from the event loop, so the test has to
        // spin it until the glide ends.
        QTRY_VERIFY(!t.glide.running());
        QCOMPARE(shown, (QList<qreal>{36, 0})); // point 6, then the target
        QCOMPARE(ticks.count(), 2);
        QCOMPARE(landed.count(), 1);
        QVERIFY(t.surface.isEnabled());
    }

    void aShortGlideLandsOnItsFirstTick()
    {
        Table t;
        // 64 pixels give 65 / 6 = 10 points, so ten back from the end is already the target. One
        // pixel more would give the same count, 71 would need a second tick.
        t.cards[0]->move(64, 0);
        QSignalSpy ticks(&t.glide, &Glide::stepped);
        t.glide.StartGlide(0, 0, 0);
        QTRY_VERIFY(!t.glide.running());
        QCOMPARE(t.at(0), QPointF(0, 0));
        QCOMPARE(ticks.count(), 1);
    }

    void aCancelledGlideLeavesItsCardAndReopensTheTable()
    {
        Table t;
        t.setInPlay(true);
        t.cards[0]->move(600, 0);
        // Cancelled from inside the pump of its first tick, as a new deal would.
        bool once = false;
        connect(&t.glide, &Glide::stepped, [&] {
            // exchange returns the old value, so only the first tick schedules the cancel.
            if (!std::exchange(once, true))
                QTimer::singleShot(0, [&] { t.glide.cancel(); });
        });
        t.glide.StartGlide(0, 0, 0);
        QTRY_VERIFY(!t.glide.running());
        QCOMPARE(t.at(0), QPointF(6 * 90, 0)); // path point 90 of 100, 540 pixels from the target
        QVERIFY(t.surface.isEnabled());
    }

    void initPosCardStacksAtTheLeftWithTheLastOnTop()
    {
        Table t;
        t.motion.InitPosCard();
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(t.at(i), QPointF(24, 146));
            QVERIFY(t.cards[i]->isVisible());
        }
        for (int i = 0; i < 31; ++i)
            QVERIFY(t.cards[i]->zValue() < t.cards[31]->zValue());
    }

    void cardOnTableFansTheStackOut()
    {
        Table t;
        t.motion.InitPosCard();
        t.motion.CardOnTable();
        // The last card stands at 24 + 19 * 31 = 613 and is 71 wide, so the fan ends at 684,
        // inside the 710 of the table.
        for (int j = 0; j < 32; ++j)
            QCOMPARE(t.at(j), QPointF(24 + 19 * j, 146));
    }

    void mazzoFromTheStackToTheMiddle()
    {
        Table t;
        t.motion.InitPosCard();
        // Reset after the stack is laid out, so that only the frames of the gather are counted.
        // From 24 to 322 is 298 pixels, which 149 moving passes cover at 2 pixels each.
        t.pumps = 0;
        t.motion.Mazzo(322);
        for (int i = 0; i < 32; ++i)
            QCOMPARE(t.at(i), QPointF(322, 146));
        QCOMPARE(t.pumps, 150); // 149 passes that move a card, one that does not
        QVERIFY(t.motion.DeckReady());
    }

    void mazzoSnapsACardOneShortAndTakesOneMorePass()
    {
        Table t;
        for (Surface* card : t.cards)
            card->move(100, 146);
        // A single pixel is less than a full step of 2, so the card must be set on the target
        // instead of stepping past it. The second pass finds nothing to move and ends the gather.
        t.cards[3]->move(99, 146);
        t.pumps = 0;
        t.motion.Mazzo(100);
        QCOMPARE(t.at(3), QPointF(100, 146));
        QCOMPARE(t.pumps, 2);
    }

    void effectCentresAcrossThenCircles()
    {
        // With EffectRun false the circling runs exactly one frame.
        Table t;
        for (int i = 0; i < 32; ++i)
            t.cards[i]->move(float(10 * i), 100);
        QVERIFY(!t.motion.EffectRun());
        t.pumps = 0;
        t.motion.Effect(1000, circlings::Idle);
        QCOMPARE(t.pumps, 1);
        for (int i = 0; i < 32; ++i) {
            // Cards start 0.19625 apart in phase, and the idle circling has added 0.1 by its first
            // frame. Card 0 is at phase 0.1: 322 + 6.09 rounds to 328 across, and 100 + 0.62
            // rounds to 101 down.
            const float phase = 0.19625f * float(i) + 0.1f;
            QCOMPARE(t.cards[i]->left(), float(RoundHalfEven(322 + 6.12f * std::cos(phase))));
            QCOMPARE(t.cards[i]->top(), float(RoundHalfEven(100 + 6.19f * std::sin(phase))));
        }
    }

    void aPhasePastOneTurnStartsAgainAtZero()
    {
        // Card 31 starts at 6.08375: 6.18375 in the first frame, past 6.28 in the second.
        Table t;
        t.tick = 0.6; // t0, then two frames of a one-second circling
        const Circling still{false, false, 0.01f, 50};
        t.cards[31]->move(200, 100);
        QPointF afterFirst;
        QTimer watch;
        int frames = 0;
        connect(&watch, &QTimer::timeout, [&] {
            if (++frames == 1)
                afterFirst = t.at(31);
        });
        watch.start(0);
        t.motion.Circle(1, still);
        QCOMPARE(frames, 2);
        // Each frame adds its offset to where the card already stands. At phase 0 the sine is 0
        // and the cosine 1, so the second frame moves the card 6 to the right and not down.
        QCOMPARE(t.at(31) - afterFirst, QPointF(6, 0));
    }

    void aDealInsideAGatherEndsIt()
    {
        Table t;
        t.motion.InitPosCard();
        QTimer deal;
        deal.setSingleShot(true);
        connect(&deal, &QTimer::timeout, [&] { t.motion.BeginDeal(); });
        // The timer fires inside the first pump of Mazzo, since nothing else runs the event loop
        // before that call.
        deal.start(0);
        t.motion.Mazzo(322);
        QVERIFY(!t.motion.DeckReady());
        QVERIFY(t.at(0).x() < 322);
        // The overtaken gather must still close its own entry as it returns, or later movements
        // would start on top of a stale one.
        QCOMPARE(t.motion.movements().depth(), 0);
    }

    void aCirclingOvertakenStaysEndedThoughEffectRunIsSetAgain()
    {
        // A deal and then a circling that sets EffectRun again inside the idle circling, as a
        // win's celebration would: the idle circling below must still end when it resumes.
        Table t;
        int depthInside = 0;
        bool setAgain = false;
        QTimer nested;
        nested.setSingleShot(true);
        connect(&nested, &QTimer::timeout, [&] {
            depthInside = t.motion.movements().depth();
            t.motion.BeginDeal();
            t.motion.Circle(0, {false, false, 0.01f, 50}); // one frame
            setAgain = t.motion.EffectRun();
        });
        nested.start(0);
        t.pumps = 0;
        t.motion.Circle(1000, circlings::Idle);
        QVERIFY(setAgain);
        QCOMPARE(depthInside, 1);
        // Run to its end, the idle circling would need about 100,000 clock readings of 0.01 to
        // reach 1000 seconds. Few pumps and under one second on the clock show that it ended on
        // resuming.
        QVERIFY(t.pumps < 5);
        QVERIFY(t.clock < 1);
    }

    void anOvertakenMovementIsNoLongerUnderWay_data()
    {
        QTest::addColumn<Movements::Kind>("kind");
        QTest::newRow("a gather") << Movements::Kind::Gather;
        QTest::newRow("a fan-out") << Movements::Kind::Fan;
        QTest::newRow("a deal") << Movements::Kind::Deal;
        QTest::newRow("a circling") << Movements::Kind::Circling;
    }
    void anOvertakenMovementIsNoLongerUnderWay()
    {
        // A new deal begins inside the movement's pump: the movement stays open below it until it
        // resumes, but it is no longer under way, and nothing else is.
        QFETCH(Movements::Kind, kind);
        Table t;
        t.motion.InitPosCard();
        // The starting values are the opposite of what is expected, so the test fails if the
        // nested timer never fires.
        bool before = false;
        bool after = true;
        bool movingAfter = true;
        int depth = 0;
        QTimer nested;
        nested.setSingleShot(true);
        connect(&nested, &QTimer::timeout, [&] {
            before = t.motion.movements().underway(kind) && t.motion.moving();
            t.motion.BeginDeal();
            after = t.motion.movements().underway(kind);
            movingAfter = t.motion.moving();
            // Read while the overtaken movement is still on the call stack, hence 1: depth counts
            // open movements, whereas underway() and moving() leave out those a deal has
            // overtaken.
            depth = t.motion.movements().depth();
        });
        nested.start(0);
        RandomSource random;
        switch (kind) {
        case Movements::Kind::Gather:
            t.motion.Mazzo(322);
            break;
        case Movements::Kind::Fan:
            t.motion.CardOnTable();
            break;
        case Movements::Kind::Deal: {
            TableGrid dealt;
            DealGrid(dealt, random, 1);
            t.motion.PresentDeal(dealt);
            break;
        }
        default:
            t.motion.Circle(1000, circlings::Idle);
            break;
        }
        QVERIFY(before);
        QVERIFY(!after);
        QVERIFY(!movingAfter);
        QCOMPARE(depth, 1);
        QVERIFY(!t.motion.moving());
    }
};

QTEST_MAIN(TestMotion)
#include "tst_motion.moc"
