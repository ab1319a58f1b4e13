#pragma once

#include "LockedFile.h"

#include <QByteArray>
#include <QString>

namespace verbaris::file {

// Writes bytes over the locked file, keeping its inode: its other hard links, its owner, its
// mode, its attributes. The old text is first kept in a journal beside it, synced, so that no
// kill or crash can leave it torn: the next Save or Load of the path puts it back. The whole new
// size is taken on the disk before the old content is touched; a full disk, a write error or an
// unwritable file leaves the old content byte for byte. A folder where no journal can be made,
// or a file that cannot be read, is refused. Throws Failure.
void WriteInPlace(const LockedFile& file, const QByteArray& bytes);

namespace testing {
// Makes the writes of new content in place fail with EIO once `bytes` of it are written, as a
// failing disk would after the space was taken; -1 ends it. For the file probe's tests and the
// fuzzer only.
void FailInPlaceWritesAfter(qsizetype bytes);
// Makes a write in place stop once `bytes` of the new content are written, as a kill would:
// nothing is put back, the journal stays, and Abandoned is thrown. -1 ends it. For the fuzzer.
struct Abandoned
{
};
void AbandonInPlaceWritesAfter(qsizetype bytes);
} // namespace testing

} // namespace verbaris::file
