#pragma once

#include <QByteArray>
#include <QString>

// More than a hundred levels of JSON as `skd export` writes them, with room
// for other spacing; anything longer is refused unread.
constexpr qint64 JsonInputLimit = 4 * 1024 * 1024;

// Reads the file PATH, which messages call NAME, refusing more than LIMIT
// bytes. Like the level file reader, a named FIFO or device that sends
// nothing is given up soon, so it never holds the tool. Throws SkdError
// naming the input.
QByteArray ReadTextInput(const QByteArray& path, const QString& name, qint64 limit);

// The same for standard input, which is read to its end, as a pipe's reader
// does; messages call it "standard input".
QByteArray ReadStandardText(qint64 limit);
