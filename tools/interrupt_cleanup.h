#pragma once

#include <QByteArray>
#include <sys/types.h>

namespace zelbora::batch {

// Lets a run that is interrupted (SIGINT, SIGTERM, SIGHUP) remove the
// temporary files it is writing and end with status 128 + the signal's
// number, so that every target stays as it was.
//
// The signals are blocked in the calling thread, and so in every thread it
// starts afterwards, and a thread of their own waits for them. That thread
// removes the temporary files under the same lock under which the functions
// below create, rename and remove them, so a signal never lands between a
// file's creation and its recording, nor halfway through a rename, and the
// removal needs no async-signal-safe bookkeeping. Call it once, first thing in
// main, before any other thread starts.
void StartInterruptCleanup();

// Creates a new file in target's folder, named after target with a random
// ending, and records it for removal on an interrupt. Returns its descriptor
// and sets path, or -1 with errno set.
int CreateTemporaryBeside(const QByteArray& target, mode_t mode, QByteArray& path);

// Renames the temporary file path over target, and forgets it. Returns
// whether it succeeded, with errno set when not; path is removed then.
bool RenameTemporary(const QByteArray& path, const QByteArray& target);

// Removes the temporary file path, and forgets it.
void RemoveTemporary(const QByteArray& path);

} // namespace zelbora::batch
