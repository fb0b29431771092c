#pragma once

#include "Errors.h"

#include <QString>

// The core's failures in the tool's words: English, one line, naming the
// file first ("levels.skd: cannot read: No such file or directory"). The
// editor words the same failures in Russian, from the same kind and details.
QString InEnglish(const LoadError& error);
QString InEnglish(const SaveError& error);
