#pragma once

#include "Descriptor.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The files a Save makes beside the one it writes: its temporary files, each locked by its
// writer for as long as it lives, and the journal of a write in place. Their names start with a
// dot and the file's own name, so that they sort beside it and stay out of a plain listing.
namespace verbaris::file {

// ".<name>.verbaris-tmp-" followed by eight letters or digits; a name too long to take the
// suffix is replaced by a digest of it.
QByteArray TemporaryPrefix(const QString& final);
// ".<name>.verbaris-journal".
QByteArray JournalPath(const QString& final);
QByteArray FolderOf(const QString& final);

// A new file beside final, open for writing, with the mode given (less the umask), locked until
// it is closed. Not open, with errno set, when none can be made.
Descriptor CreateTemporary(const QString& final, mode_t mode, QByteArray& name);

// Removes the temporary files of earlier Saves of final that were killed before they ended:
// those no live Save holds locked. What cannot be removed is left.
void RemoveStaleTemporaries(const QString& final);

// Makes the folder's entries (a rename, a new or removed name) durable. Where the folder cannot
// be opened for that, the whole file system of fd is synced instead. The error number, or 0.
int SyncFolder(const QByteArray& folder, int fd);

} // namespace verbaris::file
