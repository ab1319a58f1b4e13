#pragma once

#include "LegalMoves.h"
#include "Timer.h"
#include "Timings.h"

#include <QObject>

#include <optional>

namespace quindro {

class DropMarker;
class HeldCard;

// A suggested move on show: the pulsing marker on the cell its card would go to (the caller puts
// the focus frame on the card). It shows for three seconds at most, on the services clock, and
// ends at once at the next key or mouse input anywhere in the program, but for the game's own
// keys, which end it themselves and may act on it. The marker arms nothing: only the hold does.
class ShownHint : public QObject
{
    Q_OBJECT

public:
    ShownHint(DropMarker& marker, const HeldCard& held, QObject* parent = nullptr);

    void show(GridMove m);
    // Ends it, when it is showing; says so with ended().
    void end();
    // The move on show, none once it has ended.
    std::optional<GridMove> move() const { return m_move; }

signals:
    void shown(GridMove m);
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();

    DropMarker& m_marker;
    const HeldCard& m_held;
    Timer m_poll{timings::HintPollMs};
    std::optional<GridMove> m_move;
    double m_shownAt = 0;
};

} // namespace quindro
