#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Cp1252.h"
#include "TestWindow.h"

// Random windows of every control kind with random texts, for the round trip of Save and Load:
// made from any source of choices with bounded(n), a random generator or a fuzzer's bytes, and
// judged without the library (what the format cannot carry, which controls share a record).
namespace randomwindow {

inline const QChar DLE(0x10);

// One control of a random window.
struct Spec
{
    QString type; // as the control gives it
    QString name;
    QVariant index;
    QStringList texts; // its own text, or its items'
};

template <class Random> QString RandomText(Random& random)
{
    // Mostly characters Windows-1252 has, now and then one it lacks; DLE and half surrogate
    // pairs rarely, so that most windows can be saved.
    static const QStringList windows1252{
        "0", "1", "7",   "9",      "\r",     "\n",     "\r\n",   "a",      "Z",
        " ", "-", "ID=", "\u00e9", "\u00ff", "\u20ac", "\u201c", "\u0160", "\u0081"};
    static const QStringList others{"\u0151", "\u4e2d",     "\u0085",
                                    "\ufeff", "\U0001F600", "\U00010348"};
    QString text;
    const int length = int(random.bounded(0, 7));
    for (int i = 0; i < length; ++i) {
        const quint32 pick = random.bounded(400);
        if (pick == 0)
            text += DLE;
        else if (pick == 1)
            text += QChar(random.bounded(2) ? 0xd83d : 0xde00);
        else if (pick < 12)
            text += others[random.bounded(int(others.size()))];
        else
            text += windows1252[random.bounded(int(windows1252.size()))];
    }
    return text;
}

template <class Random> QList<Spec> RandomWindow(Random& random)
{
    static const QStringList types{"Frame",    "Label",        "CommandButton", "Menu",
                                   "TextBox",  "OptionButton", "CheckBox",      "Data",
                                   "TabStrip", "SSTab",        "Toolbar",       "label",
                                   "Language", "Timer",        "iLanguage"};
    static const QStringList names{"a", "b", "lblX", "mnu", "x1"};
    QList<Spec> specs;
    const int count = int(random.bounded(1, 12));
    for (int c = 0; c < count; ++c) {
        Spec spec;
        // A few shared names and types, so that controls meet under one type and name now
        // and then.
        static const QStringList sharedTypes{"Label", "label", "Menu", "TextBox", "Toolbar"};
        const bool shared = random.bounded(2) == 0;
        spec.type = shared ? sharedTypes[random.bounded(int(sharedTypes.size()))]
                           : types[random.bounded(int(types.size()))];
        spec.name = shared ? names[random.bounded(int(names.size()))] : "c" + QString::number(c);
        switch (random.bounded(4)) {
        case 0:
            spec.index = QVariant();
            break;
        case 1:
            spec.index = -1;
            break;
        default:
            spec.index = int(random.bounded(4));
            break;
        }
        const bool listed =
            spec.type == "TabStrip" || spec.type == "SSTab" || spec.type == "Toolbar";
        const int texts = listed ? int(random.bounded(0, 4)) : 1;
        for (int t = 0; t < texts; ++t)
            spec.texts << RandomText(random);
        if (random.bounded(40) == 0)
            spec.name += DLE;
        specs << spec;
    }
    return specs;
}

inline bool Written(const QString& type)
{
    return !QStringList{"LANGUAGE", "TIMER", "ILANGUAGE"}.contains(type.toUpper());
}

inline bool ItemList(const QString& type)
{
    return QStringList{"TABSTRIP", "SSTAB", "TOOLBAR"}.contains(type.toUpper());
}

// A window built from the specs; with fresh, every text is another one, as a copy of the window
// that has not been loaded yet would have.
struct Built
{
    testwindow::Window window;
    QList<QObject*> controls;

    Built(const QList<Spec>& specs, bool fresh)
    {
        for (const Spec& spec : specs) {
            QStringList texts = spec.texts;
            if (fresh)
                for (QString& text : texts)
                    text = "fresh " + text;
            const QString upper = spec.type.toUpper();
            if (upper == "TEXTBOX")
                controls << window.add<testwindow::TextBox>(spec.name, texts[0], spec.index);
            else if (upper == "SSTAB")
                controls << window.add<testwindow::SSTab>(spec.name, texts);
            else if (ItemList(upper))
                controls << window.add<testwindow::Listed>(spec.type, spec.name, texts, spec.index);
            else if (Written(upper))
                controls << window.add<testwindow::Captioned>(spec.type, spec.name, texts[0],
                                                              spec.index);
            else
                controls << window.add<testwindow::Control>(spec.type, spec.name, spec.index);
        }
    }

    // Every text of every written control, in order.
    QStringList texts() const
    {
        QStringList all;
        for (QObject* c : controls) {
            if (auto* captioned = qobject_cast<testwindow::Captioned*>(c))
                all << captioned->caption;
            else if (auto* box = qobject_cast<testwindow::TextBox*>(c))
                all << box->text;
            else if (auto* listed = qobject_cast<testwindow::Listed*>(c))
                all << listed->captions();
            else if (auto* sstab = qobject_cast<testwindow::SSTab*>(c))
                all << sstab->captions;
        }
        return all;
    }
};

inline bool InArray(const QVariant& index)
{
    return index.isValid() && index.toInt() >= 0;
}

// What the format cannot carry, found without the library.
inline bool HoldsDleOrHalfAPair(const QList<Spec>& specs)
{
    for (const Spec& spec : specs) {
        if (!Written(spec.type))
            continue;
        for (const QString& text : spec.texts + QStringList{spec.name})
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                const bool lowFollows = i + 1 < text.size() && text[i + 1].isLowSurrogate();
                const bool highPrecedes = i > 0 && text[i - 1].isHighSurrogate();
                if (c == DLE || (c.isHighSurrogate() && !lowFollows) ||
                    (c.isLowSurrogate() && !highPrecedes))
                    return true;
            }
    }
    return false;
}

// Two written controls that a reader cannot tell apart: one type and name, and not members of
// one array with indexes of their own.
inline bool ShareARecord(const QList<Spec>& specs)
{
    for (int i = 0; i < int(specs.size()); ++i)
        for (int j = i + 1; j < int(specs.size()); ++j) {
            const Spec &a = specs[i], &b = specs[j];
            if (!Written(a.type) || a.type.toUpper() != b.type.toUpper() || a.name != b.name)
                continue;
            if (ItemList(a.type) || !InArray(a.index) || !InArray(b.index) ||
                a.index.toInt() == b.index.toInt())
                return true;
        }
    return false;
}

inline bool FitsWindows1252(const QList<Spec>& specs)
{
    for (const Spec& spec : specs)
        if (Written(spec.type))
            for (const QString& text : spec.texts + QStringList{spec.name})
                if (!verbaris::cp1252::Fits(text))
                    return false;
    return true;
}

inline QString Shown(const QList<Spec>& specs)
{
    QStringList lines;
    for (const Spec& spec : specs)
        lines << QString("%1 %2 [%3] %4")
                     .arg(spec.type, spec.name, spec.index.toString(),
                          QString(spec.texts.join('|'))
                              .replace(DLE, "<DLE>")
                              .replace("\r", "<CR>")
                              .replace("\n", "<LF>"));
    return lines.join("; ");
}

} // namespace randomwindow
