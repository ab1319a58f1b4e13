#pragma once

#include <QString>
#include <QStringList>

#include "CardInfo.h"
#include "TableGrid.h"

// Grids written as text in test tables: four rows separated by '/', ten cells each, a cell being
// "." or rank and suit, as in "1C" (ace of clubs), "8H" (eight of hearts). Suits C S D H.
namespace gridtext {

inline int16_t CardNumber(int value, int suit)
{
    return int16_t((suit - 1) * quindro::RankCount + value);
}

inline int16_t ParseCard(const QString& token)
{
    if (token == ".")
        return 0;
    const int value = token.left(1).toInt();
    const int suit = QString("CSDH").indexOf(token.mid(1, 1)) + 1;
    Q_ASSERT(value >= 1 && value <= 8 && suit >= 1);
    return CardNumber(value, suit);
}

// The index of the card's picture, from 0.
inline int Picture(const QString& card)
{
    return quindro::PictureOf(ParseCard(card));
}

inline quindro::TableGrid Parse(const QString& text)
{
    quindro::TableGrid grid;
    const QStringList rows = text.split('/');
    Q_ASSERT(rows.size() == quindro::GridRows);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(' ', Qt::SkipEmptyParts);
        Q_ASSERT(cells.size() == quindro::GridColumns);
        for (int c = 0; c < cells.size(); ++c)
            grid.set(c, r, ParseCard(cells[c]));
    }
    return grid;
}

inline QString Format(const quindro::TableGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < quindro::GridRows; ++r) {
        QStringList cells;
        for (int c = 0; c < quindro::GridColumns; ++c) {
            const int n = grid.at(c, r);
            cells << (n == 0 ? QString(".")
                             : QString::number(quindro::Value(quindro::PictureOf(n))) +
                                   QString("CSDH")[quindro::Suit(quindro::PictureOf(n)) - 1]);
        }
        rows << cells.join(' ');
    }
    return rows.join('/');
}

} // namespace gridtext
