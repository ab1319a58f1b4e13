/*
 * Reads a language file the way Load would and reports what Load would skip or override, without
 * touching a window. The checker walks the records in file order, rejects those with a broken
 * frame, encoding, type or name, and turns the rest into keys, one for each text a control can
 * take. The first text under a key is remembered, so a later, different one can be reported. The
 * keys also leave with the result, so that two checked files can be compared.
 */
#include "FileCheck.h"

#include "ControlKind.h"
#include "RecordCursor.h"

#include <QHash>
#include <QSet>

namespace verbaris::file {

namespace {

// Lines counted as the positions asked for grow.
class Lines
{
public:
    Lines(QByteArrayView buffer, qsizetype start) : m_buffer(buffer), m_at(start) {}
    // Positions must not go backwards, since counting resumes where the last call stopped; this
    // spares a recount from the top for each record. With the line at 5, a LineOf result of 3
    // gives 5 + 3 - 1 = 7.
    qsizetype at(qsizetype position)
    {
        m_line += LineOf(m_buffer, m_at, position) - 1;
        m_at = position;
        return m_line;
    }

private:
    QByteArrayView m_buffer;
    qsizetype m_at;
    qsizetype m_line = 1;
};

// Meant for kinds that write item lists: "Buttons" gives button, and the "Tabs" of TABSTRIP and
// SSTAB give tab.
QString ItemName(const ControlKind& kind)
{
    return qstrcmp(kind.collection, "Buttons") == 0 ? QStringLiteral("button")
                                                    : QStringLiteral("tab");
}

bool LeadingZero(QByteArrayView digits)
{
    // A lone "0" is a proper number; "01" is not in the form Save writes.
    return digits.size() > 1 && digits[0] == '0';
}

class Checker
{
public:
    explicit Checker(const QByteArray& bytes)
        : m_file(bytes), m_lines(m_file.bytes(), m_file.start())
    {
    }
    CheckedFile run();

private:
    void check(const Record& record, qsizetype line);
    void checkPairs(const Record& record, qsizetype line, const ControlKind& kind,
                    const QString& control);
    void keep(const QString& key, qsizetype line, const QString& text, bool firstWins);
    void noteEnd(const Record& record);
    void error(qsizetype line, const QString& text) { m_out.findings.append({line, true, text}); }
    void note(qsizetype line, const QString& text) { m_out.findings.append({line, false, text}); }
    QString lineEnds() const;

    // Must stay declared before m_lines, which is constructed from its bytes and start.
    FileText m_file;
    Lines m_lines;
    CheckedFile m_out;
    struct Given
    {
        qsizetype line;
        QString text;
    };
    // The first line and text seen for each key. Later records are compared with it and do not
    // replace it.
    QHash<QString, Given> m_given;
    int m_crlf = 0, m_lf = 0, m_cr = 0;
};

CheckedFile Checker::run()
{
    m_out.encoding = m_file.encoding();
    RecordCursor cursor(m_file.bytes(), m_file.start());
    for (std::optional<Record> record = cursor.next(); record; record = cursor.next()) {
        // Broken records count too, so the "no record" note appears only when the cursor found
        // none at all.
        ++m_out.records;
        check(*record, m_lines.at(record->marker));
    }
    // Asked after the loop, when the cursor has passed over the whole file. The line is counted
    // from the start because m_lines has already moved on and cannot go back.
    if (cursor.firstOutside() >= 0) {
        const qsizetype line = LineOf(m_file.bytes(), m_file.start(), cursor.firstOutside());
        error(line, "text outside any record, which Load skips (is a marker DLE \"ID=\" DLE "
                    "missing or misspelt?)");
    }
    if (m_out.records == 0)
        note(1, "no record: the file changes no text");
    // The finding on outside text was added last but may belong to an early line. A stable sort
    // keeps findings of one line in the order they were made.
    std::stable_sort(m_out.findings.begin(), m_out.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    m_out.lineEnds = lineEnds();
    return m_out;
}

void Checker::noteEnd(const Record& record)
{
    const QByteArrayView bytes(m_file.bytes());
    const qsizetype after = record.last + 1;
    if (after >= bytes.size())
        return;
    // The two-byte CR LF is tested first, so that its CR is not counted as a lone one. A record
    // that runs to the end of the file has returned above and counts for none.
    if (PastLineEnd(bytes, after) == after + 2)
        ++m_crlf;
    else if (bytes[after] == '\n')
        ++m_lf;
    else
        ++m_cr;
}

QString Checker::lineEnds() const
{
    const int kinds = (m_crlf > 0) + (m_lf > 0) + (m_cr > 0);
    if (kinds == 0)
        return QStringLiteral("none");
    if (kinds == 1)
        return m_crlf ? QStringLiteral("CR LF")
               : m_lf ? QStringLiteral("LF")
                      : QStringLiteral("CR");
    // Three CR LF and one LF give "mixed (3 CR LF, 1 LF)".
    QStringList counts;
    if (m_crlf)
        counts << QString("%1 CR LF").arg(m_crlf);
    if (m_lf)
        counts << QString("%1 LF").arg(m_lf);
    if (m_cr)
        counts << QString("%1 CR").arg(m_cr);
    return "mixed (" + counts.join(", ") + ")";
}

void Checker::check(const Record& record, qsizetype line)
{
    // Each refusal returns at once, so a record gets one reason and adds no key. This test comes
    // first because the later ones rely on the field positions of a whole record.
    if (!record.whole())
        return error(line, FaultText(m_file, record));
    noteEnd(record);
    if (!m_file.valid(record.type, record.last))
        return error(line, "the record is not valid " +
                               EncodingName(m_file.encoding()).section(' ', 0, 0) +
                               ": Load skips it");
    const QString type = m_file.text(record.type, record.p1);
    const QString name = m_file.text(record.p1 + 1, record.p2);
    const ControlKind& kind = KindOf(type);
    if (!InTypeTable(kind)) {
        // Tells a mere case slip from an unknown type: "Label" is not in the table but "LABEL" is.
        if (InTypeTable(KindOf(type.toUpper())))
            return error(line, "type " + type + " is not in upper case: Load matches " +
                                   type.toUpper() + " only");
        return error(line,
                     "unknown type " + type + "; the type table has " + WrittenTypes().join(", "));
    }
    if (!kind.written)
        return error(line, "no record of type " + type + " is written: Load gives it no text");
    if (name.isEmpty())
        return error(line, "the record has no name");
    const QString control = type + " " + name;
    const QByteArrayView bytes(m_file.bytes());
    switch (record.shape) {
    case Shape::NoItems:
        // A record without items counts as a plain record with an empty text, so a later plain
        // record for the same control is compared with it.
        return keep(control, line, QString(), true);
    case Shape::One: {
        const QByteArrayView one = bytes.sliced(record.fields(), record.last - record.fields());
        // Item lists need number and text pairs, so a single field is an error either way; a
        // leading digit decides whether it is described as a number lacking its text or as a text
        // lacking its number.
        if (WritesItemList(kind)) {
            if (StartsWithDigit(one))
                return error(line, "a " + ItemName(kind) + " number without its text");
            return error(line, "a " + type + " record lists its " + ItemName(kind) +
                                   "s, each a number and a text; a text alone sets Text, which "
                                   "a " +
                                   type + " does not have");
        }
        return keep(control, line, m_file.text(record.fields(), record.last), true);
    }
    case Shape::Pairs:
        return checkPairs(record, line, kind, control);
    }
}

void Checker::checkPairs(const Record& record, qsizetype line, const ControlKind& kind,
                         const QString& control)
{
    const QByteArrayView bytes(m_file.bytes());
    PairReader pairs(bytes, record);
    QSet<int> seen;
    int count = 0;
    for (std::optional<PairReader::Pair> pair = pairs.next(); pair; pair = pairs.next()) {
        ++count;
        // The number's field ends at the DLE before its text.
        const qsizetype numberEnd = pair->from - 1;
        // The pair carries only the parsed value, so the digits as written are recovered by
        // walking back to the DLE before them. For "007" the walk covers three bytes, and the note
        // says Save writes 7.
        qsizetype numberFrom = numberEnd;
        while (numberFrom > 0 && bytes[numberFrom - 1] != DleByte)
            --numberFrom;
        const QByteArrayView digits = bytes.sliced(numberFrom, numberEnd - numberFrom);
        if (LeadingZero(digits))
            note(line, "\"" + QString::fromLatin1(digits) + "\" is written " +
                           QString::number(pair->number) + " in a file Save writes");
        const QString text = m_file.text(pair->from, pair->end);
        if (WritesItemList(kind)) {
            // Reported, yet the pair still goes on to become a key. A 0 is wrong for a TABSTRIP or
            // TOOLBAR but right for an SSTAB.
            if (pair->number < kind.firstItem)
                error(line, control + " numbers its " + ItemName(kind) + "s from " +
                                QString::number(kind.firstItem) + ", not " +
                                QString::number(pair->number));
            // Concerns repeats within this record; keep compares texts across records as well, so
            // a repeat with another text gets a second note.
            if (seen.contains(pair->number))
                note(line, ItemName(kind) + " " + QString::number(pair->number) +
                               " twice in the record: the last one counts");
            seen.insert(pair->number);
            keep(control + " " + ItemName(kind) + " " + QString::number(pair->number), line, text,
                 false);
        } else {
            // An array member's key looks like "LABEL Name(3)", which keeps it apart from the
            // plain record's key "LABEL Name".
            keep(control + "(" + QString::number(pair->number) + ")", line, text, false);
        }
    }
    if (kind.items == Items::OwnText && count > 1)
        note(line, "one record gives " + QString::number(count) +
                       " texts of a text box array; Save writes each in a record of its own");
}

// A key's text, and a second record for the same key: for a plain record Load takes the first,
// for the others the last.
void Checker::keep(const QString& key, qsizetype line, const QString& text, bool firstWins)
{
    const auto given = m_given.constFind(key);
    // Only the first sight of a key is listed, so keys holds no duplicates and follows the file's
    // order.
    if (given == m_given.constEnd()) {
        m_given.insert(key, {line, text});
        m_out.keys.append({key, line});
        return;
    }
    // Repeating the same text changes nothing, whichever record wins, and is passed over.
    if (given->text == text)
        return;
    // An error where this record's text is lost to the earlier one, only a note where it takes
    // effect.
    if (firstWins)
        error(line, key + " again, with another text: Load takes the text of line " +
                        QString::number(given->line));
    else
        note(line, key + " again, with another text: Load takes this one, not line " +
                       QString::number(given->line) + "'s");
}

} // namespace

CheckedFile CheckFile(const QByteArray& bytes)
{
    return Checker(bytes).run();
}

// Looks one way only: keys of file that other lacks, with line numbers from file. To find the
// reverse, call it again with the two exchanged. A record refused by the check added no key, so a
// control whose record is broken in other is reported as missing there.
QList<Finding> Missing(const CheckedFile& file, const CheckedFile& other, const QString& otherName)
{
    QSet<QString> theirs;
    for (const Key& key : other.keys)
        theirs.insert(key.text);
    QList<Finding> missing;
    for (const Key& key : file.keys)
        if (!theirs.contains(key.text))
            missing.append({key.line, true, key.text + " is not in " + otherName});
    return missing;
}

} // namespace verbaris::file
