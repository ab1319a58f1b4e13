#include "SaveCheck.h"

#include "FileText.h"
#include "HostModel.h"
#include "LanguageFile.h"

#include <QHash>
#include <QObject>

namespace verbaris::file {

namespace {

QString CharacterName(QChar c)
{
    if (c == QChar(0x10))
        return "the character DLE (16)";
    return QString("half of a surrogate pair (U+%1)")
        .arg(QString::number(c.unicode(), 16).toUpper());
}

// A surrogate without its other half: UTF-16 only, no file encoding has it.
bool LoneSurrogate(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

// Records what Load would set; writes nothing.
class RecordingSink final : public TextSink
{
public:
    QHash<std::pair<QObject*, int>, QString> set; // K -1 for a control's own text

    bool setText(QObject* C, const char* member, const QString& text) override
    {
        if (!host::CanSetText(C, member))
            return false;
        set.insert({C, -1}, text);
        return true;
    }
    void setItem(QObject* C, const ControlKind& kind, int K, const QString& text) override
    {
        if (Writable(C, kind, K))
            set.insert({C, K}, text);
    }

    static bool Writable(QObject* C, const ControlKind& kind, int K)
    {
        if (kind.items == Items::Collection)
            return host::CanSetText(host::Item(host::Object(C, kind.collection), K), "Caption");
        return host::CanSetTabCaption(C, K);
    }
};

bool Writable(const SavedText& saved)
{
    if (saved.K < 0)
        return host::CanSetText(saved.control, saved.member);
    return RecordingSink::Writable(saved.control, *saved.kind, saved.K);
}

// Whether another control of the window is written under the same TYPE and NAME where Load
// cannot tell the two apart: anything but two members of one array with their own indexes.
bool SharesItsRecord(const SavedText& saved, const QList<SavedText>& all)
{
    const QString type = saved.typeName.toUpper();
    for (const SavedText& other : all) {
        if (other.control == saved.control || other.name != saved.name ||
            other.typeName.toUpper() != type)
            continue;
        if (WritesItemList(*saved.kind) || !saved.index || !other.index ||
            *saved.index == *other.index)
            return true;
    }
    return false;
}

} // namespace

QString SavedText::where() const
{
    const QString control =
        typeName + " " + name + (index ? QString("(%1)").arg(*index) : QString());
    if (K < 0)
        return QString("the %1 of %2").arg(QLatin1String(member), control);
    if (kind->items == Items::TabCaption)
        return QString("the TabCaption(%1) of %2").arg(K).arg(control);
    const char* item = qstrcmp(kind->collection, "Buttons") == 0 ? "button" : "tab";
    return QString("the Caption of %1 %2 of %3").arg(QLatin1String(item)).arg(K).arg(control);
}

std::optional<Failure> Uncarriable(const SavedText& saved)
{
    const QString& text = saved.text;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QChar(0x10) || LoneSurrogate(text, i))
            return errors::InvalidPropertyValue(saved.where() + " holds " + CharacterName(text[i]) +
                                                ", which a language file cannot carry");
    return std::nullopt;
}

std::optional<Failure> ReadBack(QObject* Frm, const QByteArray& bytes,
                                const QList<SavedText>& saved)
{
    RecordingSink sink;
    if (const std::optional<Failure> failure = ApplyFile(Frm, FileText(bytes), sink))
        return failure;
    for (const SavedText& s : saved) {
        // A Name is the key, not a text; and a text Load may not write cannot be lost by it.
        if (qstrcmp(s.member, "Name") == 0 || !Writable(s))
            continue;
        const auto found = sink.set.constFind({s.control, s.K});
        if (found != sink.set.constEnd() && *found == s.text)
            continue;
        return errors::InvalidPropertyValue(
            s.where() + " would not load back as saved" +
            (SharesItsRecord(s, saved)
                 ? QString(": another control of the same type and name takes its record")
                 : QString()));
    }
    return std::nullopt;
}

} // namespace verbaris::file
