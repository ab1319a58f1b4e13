#pragma once

#include <array>
#include <functional>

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

    // Closed for OutOfPlay, as the window is designed, until a keeper says otherwise.
    explicit TableGate(QWidget& table, QObject* parent = nullptr);

    // A reason that is a state another object records (no game in play, a glide under way): the
    // table stays closed for it while closedNow says so, asked, never copied. The keeper calls
    // reconsider() whenever that may have changed.
    void closeWhile(Reason reason, std::function<bool()> closedNow);
    void reconsider();
    // The other reasons nest: each open takes back one close for the same reason.
    void close(Reason reason);
    void open(Reason reason);

    bool isOpen() const;
    bool isClosedFor(Reason reason) const;

signals:
    // The table has just stopped taking input: whatever it was doing with the mouse ends.
    void closed();

private:
    void apply(bool wasOpen);

    QWidget& m_table;
    std::array<int, 4> m_closes{};
    std::array<std::function<bool()>, 4> m_states;
};

} // namespace quindro
