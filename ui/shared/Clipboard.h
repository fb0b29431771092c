#pragma once

#include "CellPiece.h"
#include "Errors.h"
#include "LevelRecord.h"

#include <QString>

class QMimeData;

// What the editor puts on the system clipboard, each in two forms: its own,
// which keeps everything, and plain text for other programs.
//
// A piece: PieceMimeType holds the layer, the columns and the rows, a byte
// each, then the codes row by row; the text is PieceText's block of codes.
// A level: LevelMimeType holds its 416-byte record; the text is the level
// tool's JSON form of one level.
extern const QString PieceMimeType; // "application/x-brick-level-editor-piece"
extern const QString LevelMimeType; // "application/x-brick-level-editor-level"

// The clipboard holds no level, or text that is none.
class LevelClipboardError : public EditorError {
public:
    using EditorError::EditorError;
};

QMimeData* PieceMimeData(const CellPiece& piece);
// The editor's form when it is sound, else the text as a piece of no kind;
// throws PieceTextError for text that is no block of codes (or none).
CellPiece PieceFromMimeData(const QMimeData* data);

QMimeData* LevelMimeData(const LevelRecord& record);
// The editor's form, else JSON text of exactly one level; throws
// LevelClipboardError naming what is wrong.
LevelRecord LevelFromMimeData(const QMimeData* data);

// The system clipboard's, through these.
void PutPieceOnClipboard(const CellPiece& piece);
CellPiece PieceFromClipboard();
void PutLevelOnClipboard(const LevelRecord& record);
LevelRecord LevelFromClipboard();
// The system clipboard holds a level LevelFromClipboard would take.
bool ClipboardHoldsLevel();
