#pragma once

#include <QByteArray>
#include <QString>

namespace verbaris::file {

// Writes bytes over the file at path, keeping its inode: its other hard links, its owner and
// its mode. The whole new size is taken on the disk before the old content is touched, and the
// part of the old content the write covers is kept, to be put back should the write fail: a
// full disk, a write error or an unwritable file leaves the old content byte for byte. Only a
// kill or a crash in the middle of the write itself can leave a mix of new and old. Throws
// Failure.
void WriteInPlace(const QString& path, const QByteArray& bytes);

namespace testing {
// Makes the writes of new content in place fail with EIO once `bytes` of it are written, as a
// failing disk would after the space was taken; -1 ends it. For the file probe's tests only.
void FailInPlaceWritesAfter(qsizetype bytes);
} // namespace testing

} // namespace verbaris::file
