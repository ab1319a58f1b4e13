#pragma once

#include "ControlKind.h"
#include "Failure.h"
#include "FileText.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QObject;

// Language files: records of the texts of a window's controls, fields separated by DLE.
namespace verbaris::file {

// The largest file Load reads. A language file is a few kilobytes; a larger one is refused
// before any of it is read.
inline constexpr qint64 MaxFileSize = 128 * 1024 * 1024;

struct SaveResult
{
    QString text;                   // the whole file, in the window's control order
    QByteArray bytes;               // the same as the file holds it
    std::optional<Failure> failure; // the first text the file cannot give back; text is partial
};

// Reads the texts of the window Frm's controls into a file that Load reads back to the same
// texts, or fails: a text or name holding DLE or half of a surrogate pair, or two controls that
// would take each other's records.
SaveResult SaveText(QObject* Frm);
// The same, always reading its output back as Load would: what SaveText falls back on when its
// quick walk is in doubt, and what it must agree with.
SaveResult CheckedSaveText(QObject* Frm);

// Where Load puts the texts it finds.
class TextSink
{
public:
    // The text of a control that has no items: its Caption or Text. False when the control has
    // no such member to write.
    virtual bool setText(QObject* C, const char* member, const QString& text) = 0;
    // The Caption of item K of a toolbar or tab strip, or the TabCaption(K) of a tabbed dialog.
    virtual void setItem(QObject* C, const ControlKind& kind, int K, const QString& text) = 0;

protected:
    ~TextSink() = default;
};

// What applying a file did. A record is applied when each text it carries reaches a control of
// the window that can take it, and skipped otherwise (its texts that reach one still do).
struct LoadReport
{
    struct Skip
    {
        qsizetype line;
        int32_t number; // one of skips::
        QString why;    // "no control LABEL lblTitel on the window"
    };

    qsizetype records = 0; // every marker that begins one, faulty records too
    qsizetype applied = 0;
    qsizetype partly = 0;             // skipped, though some of their texts reached a control
    std::optional<Skip> firstSkipped; // the first in the file
    qsizetype firstOutsideLine = -1;  // the first line of text outside every record
};

// What Load tells its caller of a file it read and applied: a failure when nothing was applied
// while the file holds text; either way the number of the first record skipped (0 for none)
// and "22 of 23 records applied; line 5 skipped: no control LABEL lblTitel on the window".
struct LoadOutcome
{
    bool failed;
    int32_t number;
    QString description;
};
LoadOutcome Told(const LoadReport& report);

// Applies a file to a window. Faulty records are skipped and the rest is applied; a failure
// means the window's Controls could not be walked to the end. The report, when asked for, is
// filled in either way.
std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file, TextSink& sink,
                                 LoadReport* report = nullptr);
// The same into the window's own controls.
std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file, LoadReport* report = nullptr);
// Text already decoded, as a whole file decodes.
std::optional<Failure> ApplyText(QObject* Frm, const QString& text);

// Whole-file I/O. Both throw Failure.
// Reads only a regular file of at most MaxFileSize bytes.
QByteArray ReadBytes(const QString& path);
// The file as text.
QString ReadFile(const QString& path);
// Writes only to a regular file or a new one. An existing file is replaced whole, keeping its
// mode and owner; one with other hard links, one whose owner a new file cannot be given, and
// one in a folder where no new file can be made are written in place instead, the space for
// the new content taken before the old is touched.
void WriteBytes(const QString& path, const QByteArray& bytes);
// The text encoded as Save encodes it.
void WriteFile(const QString& path, const QString& text);

namespace testing {
// Makes the write of a replacing file fail with ENOSPC once `bytes` of it are written; -1 ends
// it. For the fuzzer only.
void FailReplacingWritesAfter(qsizetype bytes);
} // namespace testing

} // namespace verbaris::file
