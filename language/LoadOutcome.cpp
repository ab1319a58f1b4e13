/*
 * Turns the counts of a load report into a sentence, a number and a verdict, reading nothing but
 * the report.
 */
#include "LanguageFile.h"

namespace verbaris::file {

LoadOutcome Told(const LoadReport& report)
{
    QString told = QString("%1 of %2 %3 applied")
                       .arg(report.applied)
                       .arg(report.records)
                       .arg(report.records == 1 ? "record" : "records");
    int32_t number = 0;
    if (report.firstSkipped) {
        number = report.firstSkipped->number;
        told += QString("; line %1 skipped: %2")
                    .arg(report.firstSkipped->line)
                    .arg(report.firstSkipped->why);
    } else if (report.records == 0 && report.firstOutsideLine > 0) {
        // Reached only when no record was found: stray text beside records goes unmentioned, even
        // if all of them applied.
        number = skips::Malformed;
        told += QString("; line %1 holds text outside any record").arg(report.firstOutsideLine);
    }
    // With no records and no outside line, 0 of 0 applied is no failure; nor is applied 0 with
    // partly 1.
    const bool holdsText = report.records > 0 || report.firstOutsideLine > 0;
    return {report.applied == 0 && report.partly == 0 && holdsText, number, told};
}

} // namespace verbaris::file
