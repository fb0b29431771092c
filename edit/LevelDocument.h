#pragma once

#include "KnownFiles.h"
#include "LevelHistory.h"
#include "LevelRecord.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

// What one step did to one layer of one slot: the rectangle of cells
// (columns x, rows y) that holds every changed cell. LAYER NoLayer stands
// for the name and the parameters, with no cells. FROMHISTORY: the change is
// an undo's or a redo's, which historyApplied follows.
struct LevelChange {
    int slot = 0;
    int layer = 0;
    QRect cells;
    bool fromHistory = false;
};

// The open set of levels: their history and saved state, the selected
// level, the file the saves write, the files it opened or saved and whether
// another program changed them. Its signals are the one way windows
// hear of changes. The questions a save or an open may need are asked by the
// windows; the document says which.
class LevelDocument : public QObject {
    Q_OBJECT
public:
    explicit LevelDocument(LevelBytes& bytes = StoreBytes());

    // Back to a new run: no history, every slot as saved.
    void Reset();

    // Reading the history (canUndo, undoText and their signals).
    LevelHistory& History() { return history_; }
    const LevelHistory& History() const { return history_; }

    // Runs ACTION, which may change the listed slots, as one step called NAME.
    // What it changed before throwing is a step too; a run that changes
    // nothing is no step.
    void Run(const QString& name, const std::vector<int>& touched,
             const std::function<void()>& action);
    // What changed since BEFORE becomes a step, or joins step JOINS when that
    // is the step done last.
    LevelHistory::Snapshot Take(const std::vector<int>& touched) const {
        return history_.Take(touched);
    }
    void Push(const QString& name, const LevelHistory::Snapshot& before,
              LevelHistory::Serial joins = 0) {
        history_.Push(name, before, joins);
    }
    LevelHistory::Serial LastStep() const { return history_.LastStep(); }
    // Counts undos and redos, so that a stroke knows one came between.
    quint64 Moves() const { return moves_; }

    void Undo();
    void Redo();

    // The selection passes through here so that listeners hear of it.
    void EnterLevel(QStringView text);
    void SelectLevel(int slot);

    bool IsUnsaved(int slot) const { return history_.IsUnsaved(slot); }
    bool AnyUnsaved() const { return history_.AnyUnsaved(); }
    std::vector<int> UnsavedSlots() const { return history_.UnsavedSlots(); }

    // The file the last save wrote or is about to write.
    QString FileName() const;

    // A levels file read for the slots from FIRST on, not yet put there;
    // UNSAVED are the slots it would replace that hold unsaved work.
    struct Opening {
        QString name;
        FileIdentity identity;
        int first = 0;
        std::vector<LevelRecord> records;
        std::vector<int> unsaved;
        int Last() const { return first + int(records.size()) - 1; }
    };
    // Throws LoadError.
    Opening Read(const QString& path, int first) const;
    // The records into their slots as one step "открытие файла «NAME»", taken
    // as saved, the file remembered as read.
    void Open(const Opening& opening);
    // Replaces slots from FIRSTSLOT on with the records, as one step called
    // NAME, and takes them as saved.
    void OpenRecords(const QString& name, int firstSlot, const std::vector<LevelRecord>& records);

    // The size of BASENAME.skd when it is a file holding other than one
    // level, which one level's save would replace.
    std::optional<qint64> OtherSizeFile(const QString& baseName) const;
    void SaveLevel(const QString& baseName, int slot, const SaveAnswers& answers = {});
    // Every slot then counts as saved: the slots after the set are empty in
    // the file too.
    int SaveSet(const QString& baseName, const SaveAnswers& answers = {});

    // FILE as the editor last read or wrote it, when another program has
    // changed it since in a way not yet asked about; that change then counts
    // as asked about.
    std::optional<KnownFile> ChangedByOther(const QString& file);
    // The first slot FILE's levels went into, or the current level.
    int SlotsOf(const QString& file) const;
    // A new run knows no file.
    void ForgetFiles() { files_.Forget(); }

signals:
    // Once for each layer (and once for the name and parameters) that a
    // step, an undo or a redo changed.
    void levelChanged(const LevelChange& change);
    void currentSlotChanged(int slot);
    void savedStateChanged();
    // After an undo or a redo, once levelChanged told each layer it changed:
    // what it changed shows at once, as a window's own input would show it.
    void historyApplied();
    // After historyApplied; LINE is the memo's "Отменено: …" / "Возвращено: …".
    void historyMoved(const QString& line);
    // The levels changed as a whole without any window drawing the change:
    // a file opened, a stroke dropped. A window that keeps a picture of a
    // level draws it again.
    void levelsReplaced();

private:
    void Changed(int slot, const std::vector<std::uint16_t>& offsets);

    LevelHistory history_;
    KnownFiles files_;
    quint64 moves_ = 0;
    bool undoing_ = false; // an undo or a redo is putting its bytes back
};

// Slots FIRST..LAST, either way round, those outside the store left out.
std::vector<int> SlotRange(int first, int last);
std::vector<int> AllSlots();
