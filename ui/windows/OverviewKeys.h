#pragma once

#include "shared/KeySheet.h"

#include <vector>

class TForm4;

// The overview's keys, the one table its F1 sheet, its shortcuts and the
// manual's rows come from; with FORM, the rows it binds run its commands.
std::vector<KeyRow> OverviewKeyRows(TForm4* form = nullptr);
