#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code page language files are written in: one byte per character.
namespace verbaris::cp1252 {

QString Decode(const QByteArray& bytes);
// Characters the code page lacks become '?'.
QByteArray Encode(const QString& text);

} // namespace verbaris::cp1252
