#pragma once

#include <QString>

// Who made the game, as the window caption and the about window show it.
namespace quindro::maker {

inline const QString Name = QStringLiteral("Fogliaverde Giochi");
inline const QString WebAddress = QStringLiteral("https://fogliaverde.example/");
inline const QString WebCaption = QStringLiteral("fogliaverde.example");
inline const QString Email = QStringLiteral("giochi@fogliaverde.example");

} // namespace quindro::maker
