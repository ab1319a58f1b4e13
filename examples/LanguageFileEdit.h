#pragma once

#include <QList>
#include <QString>

#include <utility>

// Edits a language file on disk as a translator's tool would: each text equal to a `from` of
// the table becomes its `to`. A file that begins with the UTF-8 byte-order mark is read as
// UTF-8, any other as Windows-1252, as Verbaris reads them; it is written back in Windows-1252
// while every text fits it, else in UTF-8 after the mark. Empty, or what went wrong.
QString TranslateFile(const QString& path, const QList<std::pair<QString, QString>>& table);
