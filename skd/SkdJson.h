#pragma once

#include "LevelJson.h"

// Input the tool refuses: bad JSON and every other mistake it names, each
// message naming the place; the caller puts the file's name before it.
using SkdError = LevelJsonError;
