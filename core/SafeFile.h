#pragma once

#include <QByteArray>
#include <QString>

// Writes DATA as the file FILENAME through a temporary file beside it that
// replaces the target only when complete, so a failure leaves any old file
// as it was and no stray file behind. Throws SaveError with the system's
// reason.
void WriteFileSafely(const QString& fileName, const QByteArray& data);
