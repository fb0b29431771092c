#pragma once

#include "shared/KeySheet.h"

#include <functional>
#include <vector>

// What the overview's bound keys run; empty ones run nothing.
struct OverviewActions {
    std::function<void()> rename; // the current level's "Переименовать…"
    std::function<void()> copy;
    std::function<void()> cut;
    std::function<void()> paste;
};

// The overview's keys, the one table its F1 sheet, its shortcuts and the
// manual's rows come from; the rows it binds run ACTIONS.
std::vector<KeyRow> OverviewKeyRows(const OverviewActions& actions = {});
