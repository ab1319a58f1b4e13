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

// Applies a file to a window. Faulty records are skipped and the rest is applied; a failure
// means the window's Controls could not be walked to the end.
std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file, TextSink& sink);
// The same into the window's own controls.
std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file);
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
