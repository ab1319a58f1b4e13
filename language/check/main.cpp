// verbaris-check FILE [SAVED]: checks a language file without any window, and with a second
// file, one a program saved from its window, tells every name and index one has and the other
// lacks. Problems go to the standard error as FILE:LINE: text; a line for each file goes to the
// standard output. Exit status 0 when neither file has an error, 1 when one has or cannot be
// read, 2 for a wrong command line.
#include "FileCheck.h"
#include "LanguageFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

void Print(FILE* to, const QString& line)
{
    std::fputs(qPrintable(line + "\n"), to);
}

std::optional<verbaris::file::CheckedFile> Check(const QString& path, bool& failed)
{
    try {
        return verbaris::file::CheckFile(verbaris::file::ReadBytes(path));
    } catch (const verbaris::Failure& failure) {
        Print(stderr, path + ": " + failure.description);
        failed = true;
        return std::nullopt;
    }
}

void Tell(const QString& path, const verbaris::file::CheckedFile& checked,
          QList<verbaris::file::Finding> findings, bool& failed)
{
    Print(stdout, QString("%1: %2 %3, %4, line ends %5")
                      .arg(path)
                      .arg(checked.records)
                      .arg(checked.records == 1 ? "record" : "records")
                      .arg(verbaris::file::EncodingName(checked.encoding))
                      .arg(checked.lineEnds));
    std::stable_sort(findings.begin(), findings.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    for (const verbaris::file::Finding& finding : findings) {
        Print(stderr, QString("%1:%2: %3%4")
                          .arg(path)
                          .arg(finding.line)
                          .arg(finding.error ? "" : "note: ")
                          .arg(finding.text));
        failed = failed || finding.error;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // QtCore only, for the arguments in the locale's encoding: no display is needed or opened.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || args[0].startsWith('-')) {
        Print(stderr, "usage: verbaris-check FILE [SAVED]\n"
                      "Checks a language file; with SAVED, a file a program saved from its "
                      "window, also tells every name and index one has and the other lacks.");
        return 2;
    }
    bool failed = false;
    const std::optional<verbaris::file::CheckedFile> file = Check(args[0], failed);
    const std::optional<verbaris::file::CheckedFile> saved =
        args.size() == 2 ? Check(args[1], failed) : std::nullopt;
    if (file) {
        QList<verbaris::file::Finding> findings = file->findings;
        if (saved)
            findings += verbaris::file::Missing(*file, *saved, args[1]);
        Tell(args[0], *file, findings, failed);
    }
    if (saved)
        Tell(args[1], *saved,
             saved->findings +
                 (file ? Missing(*saved, *file, args[0]) : QList<verbaris::file::Finding>()),
             failed);
    return failed ? 1 : 0;
}
