#pragma once

#include "Descriptor.h"

#include <QString>

#include <sys/stat.h>

namespace verbaris::file {

// The path a chain of symbolic links ends at. A dangling link gives the path it names, so that
// a Save creates the file there, as editors do, and the link stays a link. Throws Failure for a
// loop of links.
QString FinalPath(const QString& path);

// The file at a path, open and locked: exclusively for a Save, shared for a Load, so that a Save
// waits for another Save of the same file, and a Load for a Save writing it in place. The lock
// is taken before anything of the file is examined, and taken again on the file the path names
// should that have changed while it waited (another Save renamed its new file over it).
class LockedFile
{
public:
    enum class Access
    {
        Read,
        Write
    };

    // Throws Failure: a path that names no regular file (nor, to write, a new one in a folder
    // that exists), or a file that may not be read or written.
    static LockedFile Open(const QString& path, Access access);

    // The file itself, its symbolic links followed.
    const QString& path() const { return m_path; }
    // False when a Save finds no file there yet; then nothing is open.
    bool exists() const { return m_file.isOpen(); }
    int fd() const { return m_file.fd(); }
    // Whether fd reads as well.
    bool readable() const { return m_readable; }
    // As it was when the lock was taken, or when refresh() was last called.
    const struct stat& st() const { return m_st; }
    void refresh();

private:
    LockedFile(QString path, Descriptor file, bool readable)
        : m_path(std::move(path)), m_file(std::move(file)), m_readable(readable)
    {
    }
    static LockedFile OpenForWriting(const QString& final);

    QString m_path;
    Descriptor m_file;
    bool m_readable;
    struct stat m_st = {};
};

} // namespace verbaris::file
