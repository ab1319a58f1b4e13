/*
 * Checks that a gate enables its table widget only once no reason holds it closed; each test
 * builds a fresh table and gate, and most put it in play first, since it starts closed.
 */
#include <QtTest>

#include <QWidget>

#include "TableGate.h"

using namespace quindro;
using Reason = TableGate::Reason;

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
        gate.setInPlay(true);
        QVERIFY(table.isEnabled());
    }

    void eachCloserOpensOnlyWhatItClosed()
    {
        QWidget table;
        TableGate gate(table);
        gate.setInPlay(true);
        QSignalSpy closed(&gate, &TableGate::closed);
        gate.close(Reason::Glide);
        gate.close(Reason::Resize); // a resize during a glide
        gate.open(Reason::Resize);
        QVERIFY(!table.isEnabled()); // the glide still has it
        gate.open(Reason::Glide);
        QVERIFY(table.isEnabled());
        // The second close found the table already closed, so it sent no further signal.
        QCOMPARE(closed.count(), 1);
    }

    void nestedClosesForOneReasonCount()
    {
        QWidget table;
        TableGate gate(table);
        gate.setInPlay(true);
        gate.close(Reason::Resize);
        gate.close(Reason::Resize);
        // Two closes need two opens: after this one, one Resize close still holds the table.
        gate.open(Reason::Resize);
        QVERIFY(!table.isEnabled());
        gate.open(Reason::Resize);
        QVERIFY(table.isEnabled());
    }

    void outOfPlayIsAStateNotANesting()
    {
        QWidget table;
        TableGate gate(table);
        gate.setInPlay(false);
        gate.setInPlay(false);
        // One call undoes both calls with false, where a counted reason would need two.
        gate.setInPlay(true);
        QVERIFY(table.isEnabled());
        gate.close(Reason::Dealing);
        // Being in play again lifts OutOfPlay only; the Dealing close still holds.
        gate.setInPlay(true);
        QVERIFY(!table.isEnabled());
    }
};

QTEST_MAIN(TestTableGate)
#include "tst_tablegate.moc"
