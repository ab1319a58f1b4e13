#pragma once

#include "DialogLanguage.h"
#include "TableGrid.h"

#include <QString>

// What the table is called by, for a screen reader: the game's own words in its two languages,
// not texts of a language file. Suits 1..4 are clubs, spades, diamonds and hearts.
namespace quindro::access {

using services::DialogLanguage;

// "Sette di Picche", "Seven of Spades". cardNumber is 1..32.
QString CardName(int cardNumber, DialogLanguage language);

// What lies on a cell: a card's name, or "Vuoto" / "Empty" for 0.
QString CellName(int cardNumber, DialogLanguage language);

// Where a cell is, counted from 1 as a player counts: "colonna 10, riga 1".
QString CellPlace(Cell cell, DialogLanguage language);

// The grid as a whole: "Tavolo" / "Table".
QString TableName(DialogLanguage language);

} // namespace quindro::access
