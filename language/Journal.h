#pragma once

#include "LockedFile.h"

#include <QByteArray>

#include <optional>

// The old text of a file that a Save writes in place, kept beside it on disk until the new text
// is synced: a Save killed, crashed or cut off by a power failure half way leaves the journal,
// and the next Save or Load of the path puts the old text back from it before anything else.
namespace verbaris::file::journal {

// Writes the journal of the file's current content and syncs it and its folder. Throws Failure
// when it cannot (no new file can be made in the folder, no room): the file is not touched.
void Keep(const LockedFile& file, const QByteArray& old);
// Removes the journal once the new text is synced. The error number, or 0.
int Drop(const LockedFile& file);

// Looks for a journal beside the file, which the caller holds locked exclusively. When one
// for this very file is found, puts its text back through writeFd (when not -1) and gives
// that text; a journal of another file (the path was replaced since) or a damaged one is
// removed when the file may be written. A journal some other user could have planted is left
// alone and not believed.
std::optional<QByteArray> Recover(LockedFile& file, int writeFd);

// Whether a journal lies beside the file: cheap, for a Load to know whether it must wait for
// the exclusive lock.
bool Exists(const LockedFile& file);

} // namespace verbaris::file::journal
