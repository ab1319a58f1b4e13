#pragma once

#include "DialogLanguage.h"
#include "MoveRules.h"
#include "TableGrid.h"

#include <QString>

#include <cstdint>

// The short sentences a screen reader speaks when something happens on the table, in the game's
// own words.
namespace quindro::access {

using services::DialogLanguage;

// A card placed, by a drop, a key or a click; a win or a dead end is said with it.
QString PlacedText(int cardNumber, Cell to, GameOutcome outcome, DialogLanguage language);
QString UndoneText(int cardNumber, Cell backTo, DialogLanguage language);
QString RedoneText(int cardNumber, Cell to, DialogLanguage language);
QString HintText(int cardNumber, Cell to, DialogLanguage language);
QString DealtText(int32_t tableNumber, DialogLanguage language);

// The gap a hint points at, while the hint shows: "Vuoto, suggerito: Due di Fiori".
QString HintedGapName(int cardNumber, DialogLanguage language);

// The table-number label read as such: "Tavolo 55722" for the caption "55722". Any other
// caption (the blank before a deal, a language file's text) is read as it is.
QString TableNumberName(const QString& caption, DialogLanguage language);

} // namespace quindro::access
