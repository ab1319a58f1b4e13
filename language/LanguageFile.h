#pragma once

#include "Failure.h"
#include "RecordCursor.h"

#include <QString>

#include <optional>

class QObject;

// Language files: records of the texts of a window's controls, fields separated by DLE.
namespace verbaris::file {

// The largest file Load reads. A language file is a few kilobytes; reading one takes about
// three times its size in memory, so a larger file is refused before any of it is read.
inline constexpr qint64 MaxFileSize = 128 * 1024 * 1024;

struct SaveResult
{
    QString text;                   // the whole file, in the window's control order
    std::optional<Failure> failure; // the first member a control lacks; text is then partial
};

// Reads the texts of the window Frm's controls.
SaveResult SaveText(QObject* Frm);

// Applies a file's text to a window. Faulty records are skipped and the rest is applied; a
// failure means the window's Controls could not be walked to the end.
std::optional<Failure> ApplyText(QObject* Frm, const QString& buffer);

// Whole-file I/O in the files' 8-bit code page. Both throw Failure.
// Reads only a regular file of at most MaxFileSize bytes.
QString ReadFile(const QString& path);
// Writes only to a regular file or a new one. An existing file is replaced whole, keeping its
// mode and owner, unless it has other hard links or no temporary file can be made beside it:
// then it is written in place.
void WriteFile(const QString& path, const QString& text);

} // namespace verbaris::file
