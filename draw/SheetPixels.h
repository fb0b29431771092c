#pragma once

#include <cstdint>

// The layers' picture sheets as premultiplied ARGB pixels, row after row,
// made at build time from their PNG files in resources/ by the same reader
// (tools/SheetPixels.cpp): drawn from where they lie, with no file decoded
// and no copy made at run time.
struct SheetPixels {
    const char* name; // the file's name in resources/
    int width;
    int height;
    const std::uint32_t* pixels;
};
extern const SheetPixels BuiltSheets[];
extern const int BuiltSheetCount;
