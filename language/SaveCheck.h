#pragma once

#include "ControlKind.h"
#include "Failure.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QObject;

// What makes Save refuse a window rather than write a file that Load would read back to other
// texts.
namespace verbaris::file {

// One text Save read: a control's own, or one of its items.
struct SavedText
{
    QObject* control;
    const ControlKind* kind;
    QString typeName; // as the control gives it, for the programmer reading the failure
    QString name;
    std::optional<int> index;
    int K; // the item, or -1 for the control's own text (or its Name, with member "Name")
    const char* member;
    QString text;

    // "the Caption of Label lblRow(2)", "the Caption of button 2 of Toolbar tbrMain".
    QString where() const;
};

// The failure for a text a file cannot carry at all: a DLE, which ends fields, or half of a
// surrogate pair, which no encoding of the file can hold.
std::optional<Failure> Uncarriable(const SavedText& saved);

// Reads the file's bytes back into the window as Load would, without touching it, and fails on
// the first text that would not come back as it was saved.
std::optional<Failure> ReadBack(QObject* Frm, const QByteArray& bytes,
                                const QList<SavedText>& saved);

} // namespace verbaris::file
