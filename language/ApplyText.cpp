#include "LanguageFile.h"

#include <QHash>
#include <QObject>

#include "HostModel.h"

namespace verbaris::file {

using detail::After;

namespace {

struct RecordStart
{
    qsizetype nameEnd; // p2, the DLE after NAME
};

// Every record marker in the buffer, by TYPE and NAME, in file order: what a scan from the
// top for each control would visit, found in one pass.
QHash<QString, QList<RecordStart>> IndexRecords(const QString& buffer)
{
    QHash<QString, QList<RecordStart>> index;
    for (qsizetype m = buffer.indexOf(Marker); m >= 0; m = buffer.indexOf(Marker, m + 1)) {
        const qsizetype p1 = buffer.indexOf(DLE, m + 5);
        const qsizetype p2 = p1 < 0 ? -1 : buffer.indexOf(DLE, p1 + 1);
        if (p2 < 0)
            continue;                                      // cut short before its name ends
        const QString key = buffer.mid(m + 5, p2 - m - 5); // TYPE, DLE, NAME
        index[key].append(RecordStart{p2});
    }
    return index;
}

// A 16-bit index or item number, or -1.
int Number(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 5)
        return -1;
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9')
            return -1;
    const int n = digits.toInt();
    return n <= 32767 ? n : -1;
}

bool StartsWithDigit(QStringView text)
{
    return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9';
}

void ApplyItem(QObject* C, const QString& T, int N, const QString& value)
{
    if (T == "TOOLBAR")
        host::SetText(host::Item(host::Object(C, "Buttons"), N), "Caption", value);
    else if (T == "SSTAB")
        host::SetTabCaption(C, N, value);
    else if (T == "TABSTRIP")
        host::SetText(host::Item(host::Object(C, "Tabs"), N), "Caption", value);
    else if (host::Index(C) == N)
        host::SetText(C, "Text", value);
}

void ItemLoop(QObject* C, const QString& T, const QString& buffer, qsizetype q, int N)
{
    for (;;) {
        const qsizetype r = buffer.indexOf(DLE, q + 1);
        if (r < 0)
            return;
        try {
            ApplyItem(C, T, N, buffer.mid(q + 1, r - q - 1));
        } catch (const host::Failure&) {
            // an item or index the control lacks: the others still apply
        }
        if (QStringView(buffer).mid(r + 1, 2) == u"\r\n")
            return;
        const qsizetype q2 = buffer.indexOf(DLE, r + 1);
        if (q2 < 0)
            return;
        N = Number(QStringView(buffer).mid(r + 1, q2 - r - 1));
        if (N < 0)
            return;
        q = q2;
    }
}

} // namespace

namespace detail {

After ApplyRecord(QObject* C, const QString& T, const QString& buffer, qsizetype p2)
{
    const bool textKind = TextKinds.contains(T);
    if (textKind && T != "TEXTBOX" && QStringView(buffer).mid(p2 + 1, 2) == u"\r\n")
        return After::NextRecord; // an item list with no items
    const qsizetype restEnd = buffer.indexOf(RecordEnd, p2 + 1);
    if (restEnd < 0)
        return After::NextRecord; // the last record, cut short
    const QString rest = buffer.mid(p2 + 1, restEnd - p2 - 1);
    if (!StartsWithDigit(rest)) {
        try {
            host::SetText(C, textKind ? "Text" : "Caption", rest);
            return After::ControlDone;
        } catch (const host::Failure&) {
            return After::NextRecord;
        }
    }
    const qsizetype p3 = buffer.indexOf(DLE, p2 + 1);
    const int N = Number(QStringView(buffer).mid(p2 + 1, p3 - p2 - 1));
    if (N < 0)
        return After::NextRecord;
    if (textKind) {
        ItemLoop(C, T, buffer, p3, N);
        return After::NextRecord;
    }
    const qsizetype valueEnd = buffer.indexOf(RecordEnd, p3 + 1);
    if (valueEnd < 0)
        return After::NextRecord;
    try {
        if (host::Index(C) == N)
            host::SetText(C, "Caption", buffer.mid(p3 + 1, valueEnd - p3 - 1));
    } catch (const host::Failure&) {
        // a plain value led by a digit on a control outside any array, or no Caption
    }
    return After::NextRecord;
}

} // namespace detail

void ApplyText(QObject* Frm, const QString& buffer)
{
    const QHash<QString, QList<RecordStart>> records = IndexRecords(buffer);
    if (records.isEmpty())
        return;
    QObject* controls = host::Object(Frm, "Controls");
    const int n = host::Count(controls);
    for (int i = 0; i < n; ++i) {
        QObject* C = host::Item(controls, i);
        const QString T = host::TypeName(C).toUpper();
        QString name;
        try {
            name = host::Name(C);
        } catch (const host::Failure&) {
            continue;
        }
        const auto found = records.constFind(T + DLE + name);
        if (found == records.constEnd())
            continue;
        for (const RecordStart& record : *found)
            if (detail::ApplyRecord(C, T, buffer, record.nameEnd) == detail::After::ControlDone)
                break;
    }
}

} // namespace verbaris::file
