/*
 * Maps an errno value to the Failure that file code throws, merging numbers a user would not tell
 * apart.
 */
#pragma once

#include "Failure.h"

#include <cerrno>

namespace verbaris::file {

// The failure a system call's error number stands for.
inline Failure FromErrno(int error)
{
    // Any number not listed, even 0, gives PathFileAccess, so call this only once a call has
    // failed; a used-up quota (EDQUOT) counts as a full disk.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return errors::FileNotFound();
    case EACCES:
    case EPERM:
        return errors::PermissionDenied();
    case EROFS:
        return errors::ReadOnlyFileSystem();
    case ENOMEM:
        return errors::OutOfMemory();
    case ENOSPC:
    case EDQUOT:
        return errors::DiskFull();
    case EIO:
        return errors::DeviceIO();
    default:
        return errors::PathFileAccess();
    }
}

} // namespace verbaris::file
