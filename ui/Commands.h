#pragma once

#include "LevelFile.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <bitset>
#include <functional>
#include <vector>

// Every change to level bytes goes through here, as one undo step that keeps
// the bytes it changed in each slot, before and after. The windows listen to
// its signals; nothing else tells them of a change.
class LevelCommands : public QObject {
    Q_OBJECT
public:
    static LevelCommands& Instance();

    // Back to a new run: no history, every slot as saved.
    void Reset();

    // Runs ACTION, which may change the listed slots, as one step called NAME
    // ("заливка кирпичей"). What it changed before throwing is a step too.
    // A run that changes nothing is no step.
    void Run(const QString& name, const std::vector<int>& touched,
             const std::function<void()>& action);

    // The same for a change already made: BEFORE holds the touched slots'
    // records as they were.
    struct Snapshot {
        std::vector<int> touched;
        std::vector<LevelRecord> records;
    };
    static Snapshot Take(const std::vector<int>& touched);
    void Record(const QString& name, const Snapshot& before);

    // The step done last, as a number no other step gets; 0 when none.
    quint64 LastStep() const;
    // A change that grows over time (a stroke): what changed since BEFORE
    // joins STEP, renamed NAME, while STEP is the step done last; otherwise
    // it is a step of its own. Nothing is left pending between calls, so an
    // undo, a save or a close in the middle sees every change made so far.
    void Extend(quint64 step, const QString& name, const Snapshot& before);

    // Undo and redo go through these, which tell the listeners; Stack() is
    // for reading (canUndo, undoText and their signals). It is never marked
    // clean: what is saved is kept per slot.
    void Undo();
    void Redo();
    QUndoStack& Stack() { return stack_; }

    // The selection and saving pass through here so that listeners hear of them.
    void EnterLevel(QStringView text);
    void SelectLevel(int slot);
    void SaveLevel(const QString& baseName, int slot, const SaveAnswers& answers = {});
    int SaveSet(const QString& baseName, const SaveAnswers& answers = {});
    // Replaces slots from FIRSTSLOT on with the records, as one step, and
    // takes them as saved.
    void OpenRecords(const QString& name, int firstSlot, const std::vector<LevelRecord>& records);

    bool IsUnsaved(int slot) const { return unsaved_.test(static_cast<std::size_t>(slot)); }
    bool AnyUnsaved() const { return unsaved_.any(); }
    std::vector<int> UnsavedSlots() const;

    // "заливка кирпичей, уровень 3", "открытие файла, уровни 0–4"
    static QString StepTitle(const QString& name, int firstSlot, int lastSlot);

signals:
    void slotChanged(int slot);
    void currentSlotChanged(int slot);
    void savedStateChanged();
    // After an undo or redo; LINE is the memo's "Отменено: …" / "Возвращено: …".
    void stepReverted(const QString& line);

private:
    LevelCommands();
    void Push(const QString& name, const Snapshot& before, quint64 joins);
    void SlotsChanged(const std::vector<int>& changed);
    void RefreshSaved(const std::vector<int>& changed);

    QUndoStack stack_;
    std::bitset<LevelSlots> unsaved_;
    quint64 lastSerial_ = 0;
};
