#pragma once

namespace quindro {

// The one answer to "may the player act now", which every input asks before it acts. Whoever
// owns the game's flow gives it.
class PlayerTurn
{
public:
    enum class Act
    {
        Play,    // start a move: pick a card up, a game key, a click on a gap, a hint
        Carry,   // go on with the card held: drag it, drop it
        TakeBack // undo or redo a move
    };

    virtual bool mayAct(Act act) const = 0;

protected:
    ~PlayerTurn() = default;
};

} // namespace quindro
