#pragma once

#include "shared/KeySheet.h"

#include <functional>
#include <vector>

class PaintTools;

// The picture view's keys, the one table its F1 sheet, the show buttons'
// tooltips, the layer keys' bindings and the manual's rows come from.
// SHOWLAYER shows a layer as its button does (empty: the rows unbound).
std::vector<KeyRow> ViewKeyRows(const PaintTools& tools,
                                const std::function<void(int layer)>& showLayer = {});

// The key that shows LAYER, Alt+1 for bricks, Alt+2, Alt+3 (the layers' order).
QKeySequence LayerKey(int layer);
