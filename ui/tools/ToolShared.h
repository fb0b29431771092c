#pragma once

#include "tools/Tool.h"

#include <cstdint>
#include <optional>

// What the painting tools share.

// What a painting press paints: the active code, 0 with the right button;
// nothing for another button, for no cell, or when it picked (with Alt or
// the middle button).
std::optional<std::uint8_t> PaintCode(ToolContext& context, const ToolPress& press);

// The rule's and the brush's drag: the stroke goes on over the cells along
// the way, mirrored; another layer or level shown ends it.
bool DragStroke(ToolContext& context, const ToolDrag& drag);
