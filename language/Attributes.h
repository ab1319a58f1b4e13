#pragma once

#include <sys/stat.h>

namespace verbaris::file {

// Gives a new file what the old one has, so that it may take its place: its owner and group,
// every extended attribute (its ACLs among them) and no other, then its mode. False when any
// of it cannot be given or read (an attribute the writer may not read or set, an owner it may
// not give): the old file is then written in place, which keeps it all.
bool CarryOver(int oldFd, int newFd, const struct stat& old);

} // namespace verbaris::file
