/*
 * Puts pieces and levels on the clipboard in two forms and reads them back. Each writer stores the
 * editor's own bytes beside a plain text; each reader tries those bytes first and turns to the
 * text when they are missing or unsound. The functions for the system clipboard only pass its data
 * through these, so the parsing rules live in one place.
 */
#include "shared/Clipboard.h"

#include "CellLayout.h"
#include "LevelJson.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QString PieceMimeType = QStringLiteral("application/x-brick-level-editor-piece");
const QString LevelMimeType = QStringLiteral("application/x-brick-level-editor-level");

namespace {

constexpr int PieceHeader = 3;

// Another program may put anything under our type: only a sound piece counts.
bool ReadPiece(const QByteArray& bytes, CellPiece& piece) {
    if (bytes.size() < PieceHeader)
        return false;
    // A plain char may be signed, so a byte of 200 would read as -56 without the step through an
    // unsigned type.
    const auto byte = [&](int i) { return int(std::uint8_t(bytes[i])); };
    piece.layer = byte(0);
    piece.columns = byte(1);
    piece.rows = byte(2);
    // The length has to match exactly: 4 columns by 3 rows need 3 + 12 = 15 bytes, and one more or
    // fewer is refused. PIECE already has its header fields by then, so the caller must drop it on
    // false.
    if (!LayoutOf(piece.layer) || piece.IsEmpty() ||
        bytes.size() != PieceHeader + qsizetype(piece.columns) * piece.rows)
        return false;
    piece.codes.assign(bytes.begin() + PieceHeader, bytes.end());
    return true;
}

} // namespace

QMimeData* PieceMimeData(const CellPiece& piece) {
    QByteArray bytes;
    bytes.append(char(piece.layer));
    bytes.append(char(piece.columns));
    bytes.append(char(piece.rows));
    bytes.append(reinterpret_cast<const char*>(piece.codes.data()), qsizetype(piece.codes.size()));
    auto* data = new QMimeData;
    data->setData(PieceMimeType, bytes);
    data->setText(PieceText(piece));
    return data;
}

CellPiece PieceFromMimeData(const QMimeData* data) {
    CellPiece piece;
    if (data && data->hasFormat(PieceMimeType) && ReadPiece(data->data(PieceMimeType), piece))
        return piece;
    // Null data, or data with no text, goes on as an empty string and meets the same refusal as
    // text that is no block of codes.
    return PieceFromText(data && data->hasText() ? data->text() : QString());
}

QMimeData* LevelMimeData(const LevelRecord& record) {
    auto* data = new QMimeData;
    data->setData(LevelMimeType, QByteArray(reinterpret_cast<const char*>(record.data()),
                                            qsizetype(record.size())));
    data->setText(QString::fromUtf8(LevelsToJson({record})));
    return data;
}

LevelRecord LevelFromMimeData(const QMimeData* data) {
    if (data && data->hasFormat(LevelMimeType)) {
        const QByteArray bytes = data->data(LevelMimeType);
        // A record of another length is not taken; the text gets its turn instead.
        if (bytes.size() == LevelRecordSize) {
            LevelRecord record;
            std::copy(bytes.begin(), bytes.end(), record.begin());
            return record;
        }
    }
    if (!data || !data->hasText() || data->text().trimmed().isEmpty())
        throw LevelClipboardError(QStringLiteral("В буфере обмена нет уровня"));
    std::vector<LevelRecord> levels;
    try {
        levels = LevelsFromJson(data->text().toUtf8());
    } catch (const LevelJsonError& error) {
        // Rethrown as the one type ClipboardHoldsLevel catches, with the parser's message kept.
        throw LevelClipboardError(
            QStringLiteral("Текст в буфере обмена не является уровнем: %1").arg(error.message()));
    }
    if (levels.size() != 1)
        throw LevelClipboardError(
            QStringLiteral("В тексте из буфера обмена уровней: %1; вставить можно только один")
                .arg(levels.size()));
    return levels.front();
}

void PutPieceOnClipboard(const CellPiece& piece) {
    // The clipboard takes ownership of the new object.
    QGuiApplication::clipboard()->setMimeData(PieceMimeData(piece));
}

CellPiece PieceFromClipboard() {
    return PieceFromMimeData(QGuiApplication::clipboard()->mimeData());
}

void PutLevelOnClipboard(const LevelRecord& record) {
    QGuiApplication::clipboard()->setMimeData(LevelMimeData(record));
}

LevelRecord LevelFromClipboard() {
    return LevelFromMimeData(QGuiApplication::clipboard()->mimeData());
}

bool ClipboardHoldsLevel() {
    try {
        LevelFromClipboard();
        return true;
    } catch (const LevelClipboardError&) {
        return false;
    }
}
