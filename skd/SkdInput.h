#pragma once

#include <QByteArray>
#include <QString>

// More than a hundred levels of JSON as `skd export` writes them, with room
// for other spacing; anything longer is refused unread.
constexpr qint64 JsonInputLimit = 4 * 1024 * 1024;

// The name PATH goes by in messages: "-" is standard input.
QString InputName(const QString& path);

// Reads PATH, or standard input for "-", refusing more than LIMIT bytes.
// Like the level file reader, a named FIFO or device that sends nothing is
// given up soon, so it never holds the tool; standard input is read to its
// end, as a pipe's reader does. Throws SkdError naming the input.
QByteArray ReadTextInput(const QString& path, qint64 limit);
