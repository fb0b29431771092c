#pragma once

#include "Errors.h"

#include <QString>
#include <cstddef>

// The core's failures in the tool's words: English, one line, naming the
// file first ("levels.skd: cannot read: No such file or directory"). The
// editor words the same failures in Russian, from the same kind and details.
QString InEnglish(const LoadError& error);
QString InEnglish(const SaveError& error);

// A level asked for past the file's end: "set.skd: level 3: not in the file,
// which holds levels 0 to 2" (or "… holds level 0").
QString NotInFile(const QString& file, int level, std::size_t held);
