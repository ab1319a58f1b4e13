/*
 * Turns a key event into a game key, or none for a key the game leaves alone, and tells which game
 * keys repeat.
 */
#include "GameKeys.h"

#include <QKeyEvent>

namespace quindro {

std::optional<GameKey> GameKeyOf(const QKeyEvent& event)
{
    // KeypadModifier is masked out, or the keypad's Enter and arrows would be refused.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Left:
        return GameKey::Left;
    case Qt::Key_Right:
        return GameKey::Right;
    case Qt::Key_Up:
        return GameKey::Up;
    case Qt::Key_Down:
        return GameKey::Down;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return GameKey::Play;
    case Qt::Key_H:
        return GameKey::Hint;
    default:
        return std::nullopt;
    }
}

bool Repeats(GameKey key)
{
    return key != GameKey::Play && key != GameKey::Hint;
}

} // namespace quindro
