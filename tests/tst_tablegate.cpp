/*
 * Checks that the gate enables its widget only while no reason holds it closed. A reason comes
 * either from paired close and open calls or from a condition given to closeWhile; after a change
 * to what a condition reads, reconsider must run before the widget follows.
 */
#include <QtTest>

#include <QWidget>

#include "TableGate.h"

using namespace quindro;
using Reason = TableGate::Reason;

namespace {

// A table whose game, as its keeper records it, is in play or not.
struct Table
{
    // Declared before the gate, which is built on it and so is destroyed first.
    QWidget widget;
    TableGate gate{widget};
    bool inPlay = false;

    Table()
    {
        // The condition captures this, so a Table must not be copied or moved.
        gate.closeWhile(Reason::OutOfPlay, [this] { return !inPlay; });
    }
    void setInPlay(bool on)
    {
        inPlay = on;
        gate.reconsider();
    }
};

} // namespace

class TestTableGate : public QObject
{
    Q_OBJECT

private slots:
    void theTableStartsClosedOutOfPlay()
    {
        QWidget table;
        TableGate gate(table);
        QVERIFY(!table.isEnabled());
        QVERIFY(gate.isClosedFor(Reason::OutOfPlay));
        bool inPlay = false;
        gate.closeWhile(Reason::OutOfPlay, [&] { return !inPlay; });
        QVERIFY(!table.isEnabled());
        inPlay = true;
        gate.reconsider();
        QVERIFY(table.isEnabled());
    }

    void eachCloserOpensOnlyWhatItClosed()
    {
        Table t;
        t.setInPlay(true);
        bool gliding = false;
        t.gate.closeWhile(Reason::Glide, [&] { return gliding; });
        QSignalSpy closed(&t.gate, &TableGate::closed);
        gliding = true;
        t.gate.reconsider();
        t.gate.close(Reason::Resize); // a resize during a glide
        t.gate.open(Reason::Resize);
        QVERIFY(!t.widget.isEnabled()); // the glide still has it
        gliding = false;
        t.gate.reconsider();
        QVERIFY(t.widget.isEnabled());
        // The glide closed an enabled table; the resize found it already closed and added no
        // second signal.
        QCOMPARE(closed.count(), 1);
    }

    void nestedClosesForOneReasonCount()
    {
        Table t;
        t.setInPlay(true);
        t.gate.close(Reason::Resize);
        t.gate.close(Reason::Resize);
        // Two closes less one open leave one still holding.
        t.gate.open(Reason::Resize);
        QVERIFY(!t.widget.isEnabled());
        t.gate.open(Reason::Resize);
        QVERIFY(t.widget.isEnabled());
    }

    void outOfPlayIsAStateNotANesting()
    {
        Table t;
        t.setInPlay(false);
        t.setInPlay(false);
        // One call undoes both: counted as closes, one would remain.
        t.setInPlay(true);
        QVERIFY(t.widget.isEnabled());
        t.gate.close(Reason::Dealing);
        t.setInPlay(true);
        QVERIFY(!t.widget.isEnabled());
    }
};

QTEST_MAIN(TestTableGate)
#include "tst_tablegate.moc"
