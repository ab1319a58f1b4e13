#pragma once

#include <optional>

class QKeyEvent;

namespace quindro {

// The keys that play the game: the arrows move the keyboard's cell, Space, Return and Enter play
// from it, H asks for a hint. Only the bare keys (the keypad's included): with Ctrl, Alt or
// Shift a key is left to the menus and their shortcuts.
enum class GameKey
{
    Left,
    Right,
    Up,
    Down,
    Play,
    Hint
};

std::optional<GameKey> GameKeyOf(const QKeyEvent& event);

// Whether holding the key down repeats it: the arrows do; a move or a hint is one per press.
bool Repeats(GameKey key);

} // namespace quindro
