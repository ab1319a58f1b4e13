#pragma once

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Load as its steps read, position by position: for every control a scan of the whole buffer
// from the top. Deliberately naive and independent of the library's reader, which must give the
// same texts on every input. Where the steps leave a fault open it makes the library's choices:
// a record cut short, an empty item list, an index that is no number (five digits at most, up
// to 32767) and a member the control lacks are skipped, and the scan goes on.
//
// Rules::WithDigitLed adds what lets Save carry a text led by a digit: a record whose REST is
// led by a digit and holds no DLE is the plain record of a control outside any array (not a
// tab strip, tabbed dialog or toolbar) when the scan finds no other plain record for it.
// Rules::Steps reads without it, as the library read before.
namespace literal {

enum class Rules
{
    Steps,
    WithDigitLed
};

inline const QChar DLE(0x10);
inline const QString Marker = QStringLiteral("\x10ID=\x10");
inline const QString RecordEnd = QStringLiteral("\x10\r\n");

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

// Steps 9.1 to 9.4: pairs of K and VALUE until a VALUE's DLE is followed by CR LF.
inline void ItemLoop(QObject* C, const QString& T, const QString& buffer, qsizetype q, int N)
{
    for (;;) {
        const qsizetype r = buffer.indexOf(DLE, q + 1);
        if (r < 0)
            return;
        SetItem(C, T, N, buffer.mid(q + 1, r - q - 1));
        if (buffer.mid(r + 1, 2) == "\r\n")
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

inline bool ItemList(const QString& T)
{
    return T == "TABSTRIP" || T == "SSTAB" || T == "TOOLBAR";
}

// Steps 5 to 9 for one record; true when the control takes no further record (step 6). A REST
// led by a digit without a DLE, for a control outside any array, goes to digitLed.
inline bool ApplyAt(QObject* C, const QString& T, const QString& buffer, qsizetype p2, Rules rules,
                    std::optional<QString>& digitLed)
{
    if (ItemList(T) && buffer.mid(p2 + 1, 2) == "\r\n")
        return false;
    const qsizetype restEnd = buffer.indexOf(RecordEnd, p2 + 1);
    if (restEnd < 0)
        return false;
    const QString REST = buffer.mid(p2 + 1, restEnd - p2 - 1);
    if (REST.isEmpty() || REST[0] < u'0' || REST[0] > u'9') {
        const char* member = TextKind(T) ? "Text" : "Caption";
        if (!Settable(C, member))
            return false;
        Set(C, member, REST);
        return true;
    }
    if (rules == Rules::WithDigitLed && !REST.contains(DLE) && !ItemList(T) && !InArray(C) &&
        !digitLed)
        digitLed = REST;
    const qsizetype p3 = buffer.indexOf(DLE, p2 + 1);
    const int N = Number(QStringView(buffer).mid(p2 + 1, p3 - p2 - 1));
    if (N < 0)
        return false;
    if (TextKind(T)) {
        ItemLoop(C, T, buffer, p3, N);
        return false;
    }
    const qsizetype valueEnd = buffer.indexOf(RecordEnd, p3 + 1);
    if (valueEnd >= 0 && IndexIs(C, N))
        Set(C, "Caption", buffer.mid(p3 + 1, valueEnd - p3 - 1));
    return false;
}

inline QString UpperTypeName(const QObject* C)
{
    if (Has(C, "TypeName"))
        return C->property("TypeName").toString().toUpper();
    return QString::fromLatin1(C->metaObject()->className()).section("::", -1).toUpper();
}

// Steps 2 to 4 for every control of the window.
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
        std::optional<QString> digitLed;
        bool done = false;
        for (qsizetype s = 0;;) {
            const qsizetype m = buffer.indexOf(Marker, s);
            if (m < 0)
                break;
            s = m + 1;
            const qsizetype p1 = buffer.indexOf(DLE, m + 5);
            if (p1 < 0 || buffer.mid(m + 5, p1 - m - 5) != T)
                continue;
            const qsizetype p2 = buffer.indexOf(DLE, p1 + 1);
            if (p2 < 0 || buffer.mid(p1 + 1, p2 - p1 - 1) != name)
                continue;
            if ((done = ApplyAt(C, T, buffer, p2, rules, digitLed)))
                break;
        }
        // Outside any array no numbered record reaches the control: where in the scan the
        // digit-led record applies changes nothing.
        if (!done && digitLed)
            Set(C, TextKind(T) ? "Text" : "Caption", *digitLed);
    }
}

} // namespace literal
