#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The 8-bit code page language files are written in when every text fits it: one byte per
// character.
namespace verbaris::cp1252 {

QString Decode(QByteArrayView bytes);
// The same into room for bytes.size() characters, which the caller owns.
void DecodeInto(QByteArrayView bytes, QChar* out);
// Characters the code page lacks become '?'.
QByteArray Encode(QStringView text);
// Whether every character of the text has a byte of its own, so that Encode loses nothing.
bool Fits(QStringView text);

// The character a byte stands for.
QChar ToChar(unsigned char byte);

} // namespace verbaris::cp1252
