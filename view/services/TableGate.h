#pragma once

#include <array>

#include <QObject>

class QWidget;

namespace quindro {

// Who keeps the table from taking mouse input. The table is open only while nobody closes it;
// each closer opens again only what it closed itself, however the closes interleave.
class TableGate : public QObject
{
    Q_OBJECT

public:
    enum class Reason
    {
        OutOfPlay, // no deal to play: before the first, after a win or a dead end
        Dealing,   // the pile gathers, fans out and is dealt
        Glide,     // a card is on its way to its cell
        Resize,    // the window lays itself out again
    };

    // Closed for OutOfPlay, as the window is designed.
    explicit TableGate(QWidget& table, QObject* parent = nullptr);

    // A deal is ready to play, or the game has ended: OutOfPlay is a state, not a nesting.
    void setInPlay(bool inPlay);
    // The others nest: each open takes back one close for the same reason.
    void close(Reason reason);
    void open(Reason reason);

    bool isOpen() const;
    bool isClosedFor(Reason reason) const { return count(reason) > 0; }

signals:
    // The table has just stopped taking input: whatever it was doing with the mouse ends.
    void closed();

private:
    int& count(Reason reason) { return m_closes[int(reason)]; }
    int count(Reason reason) const { return m_closes[int(reason)]; }
    void apply(bool wasOpen);

    QWidget& m_table;
    std::array<int, 4> m_closes{};
};

} // namespace quindro
