#pragma once

#include "FileText.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A language file checked on its own, without any window: its encoding and line ends, each
// record's syntax, and its types against the type table. What the checker tool prints.
namespace verbaris::file {

struct Finding
{
    qsizetype line;
    bool error; // else a note, which fails nothing
    QString text;
};

// What a record sets, as a key two files can be compared by: "LABEL lblHello",
// "MENU mnuPartita(3)", "TOOLBAR tbrMain button 2".
struct Key
{
    QString text;
    qsizetype line;
};

struct CheckedFile
{
    Encoding encoding;
    QString lineEnds; // "CR LF", "LF", "CR", "mixed (3 CR LF, 1 LF)", or "none"
    qsizetype records = 0;
    QList<Finding> findings; // in the order of their lines
    QList<Key> keys;         // of the whole, valid records, in file order
};

CheckedFile CheckFile(const QByteArray& bytes);

// The keys one file has and the other lacks: of `file` those `other` lacks, found at their
// lines in `file`.
QList<Finding> Missing(const CheckedFile& file, const CheckedFile& other, const QString& otherName);

} // namespace verbaris::file
