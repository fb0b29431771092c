#pragma once

// The one place the layers' sizes and pitches are written; the cell layouts
// (CellLayout.h) and the store's tables are made from these.
namespace LayerSize {
// Columns x rows of cells.
constexpr int BrickColumns = 16;
constexpr int BrickRows = 16;
constexpr int BonusColumns = 8;
constexpr int BonusRows = 8;
constexpr int EnemyColumns = 8;
constexpr int EnemyRows = 8;

// A cell's offset to its right and lower neighbours in the picture view, and
// the size of its pictures. Enemy pictures are narrower than their pitch: a
// strip of background shows to the right of each.
constexpr int BrickPitchX = 50, BrickPitchY = 25, BrickPictureWidth = 50, BrickPictureHeight = 25;
constexpr int BonusPitchX = 50, BonusPitchY = 25, BonusPictureWidth = 50, BonusPictureHeight = 25;
constexpr int EnemyPitchX = 60, EnemyPitchY = 30, EnemyPictureWidth = 50, EnemyPictureHeight = 30;
} // namespace LayerSize
