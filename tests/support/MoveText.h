#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "LegalMoves.h"

// Moves written as text, so that a failed comparison shows both sides: "from>to" with each cell
// as column,row ("9,0>0,0"), moves joined by spaces, "-" for no move.
namespace movetext {

inline QString Text(quindro::Cell c)
{
    return QString("%1,%2").arg(c.Column).arg(c.Row);
}

inline QString Text(const quindro::GridMove& m)
{
    return Text(m.From) + '>' + Text(m.To);
}

inline QString Text(const std::optional<quindro::GridMove>& m)
{
    return m ? Text(*m) : QString("-");
}

template <typename Moves> QString Join(const Moves& moves)
{
    QStringList parts;
    for (const quindro::GridMove& m : moves)
        parts << Text(m);
    return parts.isEmpty() ? QString("-") : parts.join(' ');
}

inline quindro::Cell ParseCell(const QString& text)
{
    const QStringList parts = text.split(',');
    Q_ASSERT(parts.size() == 2);
    return {int16_t(parts[0].toInt()), int16_t(parts[1].toInt())};
}

} // namespace movetext
