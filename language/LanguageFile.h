#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QObject;

// Language files: records of the texts of a window's controls, fields separated by DLE.
namespace verbaris::file {

inline constexpr QChar DLE(0x10);
inline const QString Marker = QStringLiteral("\x10ID=\x10");
inline const QString RecordEnd = QStringLiteral("\x10\r\n");

// The control types a file carries, in the writer's order. "LANGUAGE" is known and skipped.
inline const QStringList TypeTable{"FRAME",    "LABEL",        "COMMANDBUTTON", "MENU",
                                   "TEXTBOX",  "OPTIONBUTTON", "CHECKBOX",      "DATA",
                                   "LANGUAGE", "TABSTRIP",     "SSTAB",         "TOOLBAR"};
// The types whose plain records set Text, and whose digit-led records are item lists
// (a text box's are indexed).
inline const QStringList TextKinds{"TEXTBOX", "TABSTRIP", "SSTAB", "TOOLBAR"};

// The whole file for a window, in its control order. Throws host::Failure.
QString SaveText(QObject* Frm);

// Applies a file's text to a window. Faulty records are skipped; the rest is applied.
void ApplyText(QObject* Frm, const QString& buffer);

namespace detail {
enum class After
{
    NextRecord,
    ControlDone
};
// Applies the record whose NAME ends at the DLE at nameEnd to control C of type T (upper
// case); says whether C takes further records.
After ApplyRecord(QObject* C, const QString& T, const QString& buffer, qsizetype nameEnd);
} // namespace detail

// Whole-file I/O in the files' 8-bit code page. Both throw host::Failure.
QString ReadFile(const QString& path);
// The file is replaced only once the new content is complete.
void WriteFile(const QString& path, const QString& text);

} // namespace verbaris::file
