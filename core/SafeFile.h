#pragma once

#include <QByteArray>
#include <QString>

// Writes DATA as the file FILENAME through a temporary file beside it that
// replaces the target only when its data is on the disk, so a failure leaves
// any old file as it was and no stray file behind; then syncs the directory,
// so that a power cut cannot bring the old file back.
//
// Refuses a name holding a control character, a target that is no regular
// file after following links, and one without its owner's write permission.
// A replaced file keeps its permission bits and, where the process may set
// them, its owner and group; a new one gets 0666 less the umask.
//
// Throws SaveError with the system's reason; SyncError when only the
// directory sync failed, the file being in place.
void WriteFileSafely(const QString& fileName, const QByteArray& data);
