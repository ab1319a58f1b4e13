#pragma once

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Load as the format reads, position by position: for every control a scan of the whole buffer
// from the top, each record parsed on its own. Deliberately naive and independent of the
// library's reader, which must give the same texts on every input.
//
// A record begins at a marker; TYPE and NAME end at the next two DLEs and hold no line end.
// Its texts' fields follow, each closed by a DLE, and it ends at a line end (CR LF, LF or CR) or
// the end of the buffer right after the DLE of one text, or of the text of its last pair. A tab
// strip's, tabbed dialog's or toolbar's record may end right after NAME. A first field that is a
// number, with a line end after its DLE, makes a number and a text when that reads as a whole
// record, else one field. Pairs: one for a control of an array (not a text box, tab strip,
// tabbed dialog or toolbar), any number for those four. A whole record is passed over by the
// search for the next marker; a faulty one only from the byte after its marker. A record holding
// half of a surrogate pair anywhere, which is how a text that is no valid text of the file's
// encoding decodes, is skipped.
//
// A plain text (one field not led by a digit) goes to Text for those four kinds and to Caption
// for the others; a control outside any array takes the first plain record it can take, and no
// later record. A text led by a digit is no text for a tab strip, tabbed dialog or toolbar, nor
// for a member of an array.
//
// Rules::WithDigitLed adds what lets Save carry a text led by a digit: a one-field record led
// by a digit is the plain record of a control outside any array (not a tab strip, tabbed dialog
// or toolbar) when the scan finds no plain record it takes. Rules::Steps reads without it.
namespace literal {

enum class Rules
{
    Steps,
    WithDigitLed
};

inline const QChar DLE(0x10);
inline const QString Marker = QStringLiteral("\x10ID=\x10");

inline bool Has(const QObject* o, const char* member)
{
    return o && o->metaObject()->indexOfProperty(member) >= 0;
}

inline void Set(QObject* o, const char* member, const QString& value)
{
    if (!o)
        return;
    const int at = o->metaObject()->indexOfProperty(member);
    if (at >= 0 && o->metaObject()->property(at).isWritable())
        o->setProperty(member, value);
}

inline bool Settable(const QObject* o, const char* member)
{
    const int at = o ? o->metaObject()->indexOfProperty(member) : -1;
    return at >= 0 && o->metaObject()->property(at).isWritable();
}

inline QObject* ItemOf(QObject* collection, int k)
{
    if (!collection || collection->metaObject()->indexOfMethod("Item(int)") < 0)
        return nullptr;
    QObject* item = nullptr;
    QMetaObject::invokeMethod(collection, "Item", Qt::DirectConnection,
                              Q_RETURN_ARG(QObject*, item), Q_ARG(int, k));
    return item;
}

inline QObject* Member(QObject* o, const char* member)
{
    return Has(o, member) ? o->property(member).value<QObject*>() : nullptr;
}

// The control's Index when it is a member of an array: a whole number from 0.
inline bool IndexIs(const QObject* C, int N)
{
    if (!Has(C, "Index"))
        return false;
    bool ok = false;
    const int index = C->property("Index").toInt(&ok);
    return ok && index >= 0 && index == N;
}

inline bool InArray(const QObject* C)
{
    bool ok = false;
    return Has(C, "Index") && C->property("Index").toInt(&ok) >= 0 && ok;
}

inline int Number(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 5)
        return -1;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    const int n = digits.toInt();
    return n <= 32767 ? n : -1;
}

inline bool TextKind(const QString& T)
{
    return T == "TEXTBOX" || T == "TABSTRIP" || T == "SSTAB" || T == "TOOLBAR";
}

inline void SetItem(QObject* C, const QString& T, int N, const QString& value)
{
    if (T == "TOOLBAR") {
        Set(ItemOf(Member(C, "Buttons"), N), "Caption", value);
    } else if (T == "TABSTRIP") {
        Set(ItemOf(Member(C, "Tabs"), N), "Caption", value);
    } else if (T == "SSTAB") {
        if (C->metaObject()->indexOfMethod("setTabCaption(int,QString)") >= 0 && Has(C, "Tabs") &&
            N < C->property("Tabs").toInt())
            QMetaObject::invokeMethod(C, "setTabCaption", Qt::DirectConnection, Q_ARG(int, N),
                                      Q_ARG(QString, value));
    } else if (IndexIs(C, N)) {
        Set(C, "Text", value);
    }
}

inline bool ItemList(const QString& T)
{
    return T == "TABSTRIP" || T == "SSTAB" || T == "TOOLBAR";
}

inline bool IsLineEnd(const QString& buffer, qsizetype at)
{
    return at < buffer.size() && (buffer[at] == u'\r' || buffer[at] == u'\n');
}

inline qsizetype AfterLineEnd(const QString& buffer, qsizetype at)
{
    if (buffer.mid(at, 2) == "\r\n")
        return at + 2;
    return IsLineEnd(buffer, at) ? at + 1 : at;
}

inline bool HoldsHalfAPair(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// One record, read from its marker.
struct Parsed
{
    bool whole = false;
    QString type, name;
    enum
    {
        NoItems,
        One,
        Pairs
    } shape = One;
    QString one;
    QList<std::pair<int, QString>> pairs;
    qsizetype next = 0; // where the search for the next marker goes on
};

inline Parsed Parse(const QString& buffer, qsizetype m)
{
    Parsed r;
    r.next = m + 1;
    const qsizetype p1 = buffer.indexOf(DLE, m + 5);
    const qsizetype p2 = p1 < 0 ? -1 : buffer.indexOf(DLE, p1 + 1);
    if (p2 < 0)
        return r;
    r.type = buffer.mid(m + 5, p1 - m - 5);
    r.name = buffer.mid(p1 + 1, p2 - p1 - 1);
    for (const QString& key : {r.type, r.name})
        if (key.contains(u'\r') || key.contains(u'\n'))
            return r;
    const bool items = ItemList(r.type);
    const bool manyPairs = items || r.type == "TEXTBOX";
    const auto ends = [&](qsizetype dle) {
        return dle + 1 >= buffer.size() || IsLineEnd(buffer, dle + 1);
    };
    qsizetype last = -1;
    const qsizetype s = p2 + 1;
    if (items && (s >= buffer.size() || IsLineEnd(buffer, s))) {
        r.shape = Parsed::NoItems;
        last = p2;
    } else {
        const qsizetype d1 = buffer.indexOf(DLE, s);
        if (d1 < 0)
            return r;
        const QString first = buffer.mid(s, d1 - s);
        // Pairs from the number before DLE d.
        const auto readPairs = [&](int N, qsizetype d) {
            for (;;) {
                const qsizetype dt = buffer.indexOf(DLE, d + 1);
                if (dt < 0)
                    return qsizetype(-1);
                r.pairs.append({N, buffer.mid(d + 1, dt - d - 1)});
                if (ends(dt))
                    return dt;
                const qsizetype dn = manyPairs ? buffer.indexOf(DLE, dt + 1) : -1;
                if (dn < 0)
                    return qsizetype(-1);
                N = Number(QStringView(buffer).mid(dt + 1, dn - dt - 1));
                if (N < 0)
                    return qsizetype(-1);
                d = dn;
            }
        };
        const int N = Number(first);
        if (N >= 0 && (last = readPairs(N, d1)) >= 0) {
            r.shape = Parsed::Pairs;
        } else if (ends(d1)) {
            r.pairs.clear();
            r.shape = Parsed::One;
            r.one = first;
            last = d1;
        } else {
            return r;
        }
    }
    if (HoldsHalfAPair(QStringView(buffer).mid(m, last - m)))
        return r;
    r.whole = true;
    r.next = AfterLineEnd(buffer, last + 1);
    return r;
}

inline QString UpperTypeName(const QObject* C)
{
    if (Has(C, "TypeName"))
        return C->property("TypeName").toString().toUpper();
    return QString::fromLatin1(C->metaObject()->className()).section("::", -1).toUpper();
}

inline bool DigitLed(const QString& text)
{
    return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9';
}

// Every control of the window, scanning the whole buffer for each.
inline void Apply(QObject* Frm, const QString& buffer, Rules rules = Rules::WithDigitLed)
{
    QObject* controls = Member(Frm, "Controls");
    const int n = Has(controls, "Count") ? controls->property("Count").toInt() : 0;
    for (int i = 0; i < n; ++i) {
        QObject* C = ItemOf(controls, i);
        if (!C || !Has(C, "Name"))
            continue;
        const QString T = UpperTypeName(C);
        const QString name = C->property("Name").toString();
        const char* member = TextKind(T) ? "Text" : "Caption";
        std::optional<QString> digitLed;
        bool done = false;
        for (qsizetype s = 0; !done;) {
            const qsizetype m = buffer.indexOf(Marker, s);
            if (m < 0)
                break;
            const Parsed r = Parse(buffer, m);
            s = r.next;
            if (!r.whole || r.type != T || r.name != name)
                continue;
            if (r.shape == Parsed::One) {
                if (!DigitLed(r.one)) {
                    if (Settable(C, member)) {
                        Set(C, member, r.one);
                        done = true;
                    }
                } else if (rules == Rules::WithDigitLed && !ItemList(T) && !InArray(C) &&
                           !digitLed) {
                    digitLed = r.one;
                }
            } else if (r.shape == Parsed::Pairs) {
                if (TextKind(T)) {
                    for (const auto& [N, value] : r.pairs)
                        SetItem(C, T, N, value);
                } else if (IndexIs(C, r.pairs[0].first)) {
                    Set(C, "Caption", r.pairs[0].second);
                }
            }
        }
        // Outside any array no numbered record reaches the control: where in the scan the
        // digit-led record applies changes nothing.
        if (!done && digitLed)
            Set(C, member, *digitLed);
    }
}

} // namespace literal
