/*
 * Builds the spoken sentences in Italian or English by joining fixed phrases with card and place
 * names. Nothing is stored, and the language comes in with each call. Placing, redoing and hinting
 * share the card-and-place wording of CardTo; undoing words it separately, as the card goes back.
 */
#include "Announcements.h"

#include "CardNames.h"

#include <algorithm>

namespace quindro::access {

namespace {

bool IsEnglish(DialogLanguage language)
{
    return language == DialogLanguage::English;
}

// Both texts are read as Latin-1, so a UTF-8 accented letter here would come out wrong.
QString Tr(DialogLanguage language, const char* italian, const char* english)
{
    return QString::fromLatin1(IsEnglish(language) ? english : italian);
}

// "Due di Fiori in colonna 10, riga 1", "Two of Clubs to column 10, row 1".
QString CardTo(int cardNumber, Cell to, DialogLanguage language)
{
    return CardName(cardNumber, language) + Tr(language, " in ", " to ") + CellPlace(to, language);
}

} // namespace

QString PlacedText(int cardNumber, Cell to, GameOutcome outcome, DialogLanguage language)
{
    const QString placed = CardTo(cardNumber, to, language);
    switch (outcome) {
    case GameOutcome::Won:
        return placed + Tr(language, ". Hai vinto!", ". You won!");
    case GameOutcome::Lost:
        return placed + Tr(language, ". Nessuna mossa rimasta.", ". No move left.");
    case GameOutcome::Playing:
        break;
    }
    return placed;
}

QString UndoneText(int cardNumber, Cell backTo, DialogLanguage language)
{
    // For the Two of Clubs and column 9, row 0 this gives "Move undone: Two of Clubs back to
    // column 10, row 1".
    return Tr(language, "Mossa annullata: ", "Move undone: ") + CardName(cardNumber, language) +
           Tr(language, " torna in ", " back to ") + CellPlace(backTo, language);
}

QString RedoneText(int cardNumber, Cell to, DialogLanguage language)
{
    return Tr(language, "Mossa ripristinata: ", "Move redone: ") + CardTo(cardNumber, to, language);
}

QString HintText(int cardNumber, Cell to, DialogLanguage language)
{
    return Tr(language, "Suggerimento: ", "Hint: ") + CardTo(cardNumber, to, language);
}

QString DealtText(int32_t tableNumber, DialogLanguage language)
{
    return IsEnglish(language) ? QStringLiteral("Table %1 dealt").arg(tableNumber)
                               : QStringLiteral("Tavolo %1 distribuito").arg(tableNumber);
}

QString HintedGapName(int cardNumber, DialogLanguage language)
{
    // Card number 0 stands for a gap and gives the word for empty.
    return CellName(0, language) + Tr(language, ", suggerito: ", ", hint: ") +
           CardName(cardNumber, language);
}

QString TableNumberName(const QString& caption, DialogLanguage language)
{
    // all_of is true for an empty string, so without the first test a blank caption would be read
    // as the table's name and a space.
    const bool number = !caption.isEmpty() && std::all_of(caption.begin(), caption.end(),
                                                          [](QChar c) { return c.isDigit(); });
    return number ? TableName(language) + QLatin1Char(' ') + caption : caption;
}

} // namespace quindro::access
