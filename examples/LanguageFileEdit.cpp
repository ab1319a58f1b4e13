/*
 * Reads the whole file, replaces complete texts in memory and writes the result back, returning
 * early with a message at the first failure.
 */
#include "LanguageFileEdit.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray Utf8Mark = "\xEF\xBB\xBF";

} // namespace

QString TranslateFile(const QString& path, const QList<std::pair<QString, QString>>& table)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return "cannot read " + path + ": " + in.errorString();
    const QByteArray bytes = in.readAll();
    in.close();

    QStringDecoder windows1252("windows-1252");
    if (!windows1252.isValid())
        return "this Qt has no Windows-1252";
    QString text =
        bytes.startsWith(Utf8Mark) ? QString::fromUtf8(bytes.mid(3)) : QString(windows1252(bytes));
    // A text stands between two DLEs: the one that ends the field before it, and its own.
    const QChar DLE(0x10);
    // With both delimiters in the pattern, "Open" does not match inside "Open...". Entries apply
    // in table order, so a result equal to a later `from` is replaced again.
    for (const auto& [from, to] : table)
        text.replace(DLE + from + DLE, DLE + to + DLE);

    QStringEncoder encoder("windows-1252");
    QByteArray out = encoder(text);
    // The encoder does its work on conversion to QByteArray, so the error can be asked for only
    // after that.
    if (encoder.hasError())
        out = Utf8Mark + text.toUtf8();
    // QSaveFile replaces the old file only at commit(), so a failed write leaves it intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return "cannot write " + path + ": " + file.errorString();
    return {};
}
