/*
 * Turns card numbers and cells into words for screen readers, from one constant word set per
 * language. A card number goes through its picture to a rank and a suit, which index the word
 * lists; columns and rows are spoken counting from one.
 */
#include "CardNames.h"

#include "CardInfo.h"

#include <array>

namespace quindro::access {

namespace {

// The order of ranks and suits is fixed by CardName, which looks them up by value less one.
struct Words
{
    std::array<const char*, RankCount> ranks;
    std::array<const char*, SuitCount> suits;
    const char* of;
    const char* empty;
    const char* column;
    const char* row;
    const char* table;
};

// Italian suits take no article after "di", as players say them: "Asso di Cuori".
constexpr Words Italian{{"Asso", "Due", "Tre", "Quattro", "Cinque", "Sei", "Sette", "Otto"},
                        {"Fiori", "Picche", "Quadri", "Cuori"},
                        " di ",
                        "Vuoto",
                        "colonna",
                        "riga",
                        "Tavolo"};
constexpr Words English{{"Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"},
                        {"Clubs", "Spades", "Diamonds", "Hearts"},
                        " of ",
                        "Empty",
                        "column",
                        "row",
                        "Table"};

// Any language other than English gets the Italian words.
const Words& WordsOf(DialogLanguage language)
{
    return language == DialogLanguage::English ? English : Italian;
}

} // namespace

QString CardName(int cardNumber, DialogLanguage language)
{
    // The assert is checked in debug builds only; a gap, number 0, must go through CellName.
    Q_ASSERT(cardNumber >= 1 && cardNumber <= CardCount);
    const Words& w = WordsOf(language);
    const int picture = PictureOf(cardNumber);
    // Value 2 and suit 1 pick ranks[1] and suits[0]: "Two of Clubs".
    return QLatin1String(w.ranks[Value(picture) - 1]) + QLatin1String(w.of) +
           QLatin1String(w.suits[Suit(picture) - 1]);
}

QString CellName(int cardNumber, DialogLanguage language)
{
    return cardNumber == 0 ? QString(QLatin1String(WordsOf(language).empty))
                           : CardName(cardNumber, language);
}

QString CellPlace(Cell cell, DialogLanguage language)
{
    const Words& w = WordsOf(language);
    // Stored column 9, row 0 gives "column 10, row 1".
    return QStringLiteral("%1 %2, %3 %4")
        .arg(QLatin1String(w.column))
        .arg(cell.Column + 1)
        .arg(QLatin1String(w.row))
        .arg(cell.Row + 1);
}

QString TableName(DialogLanguage language)
{
    return QLatin1String(WordsOf(language).table);
}

} // namespace quindro::access
