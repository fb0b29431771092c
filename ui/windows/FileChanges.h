#pragma once

#include "KnownFiles.h"
#include "LevelDocument.h"

#include <QString>
#include <functional>

class QWidget;

// Puts the levels of FILE again into the slots from FIRSTSLOT on, as one step.
using ReopenFile = std::function<void(const QString& file, int firstSlot)>;
// Writes the slots KNOWN came from back to its file.
using ResaveFile = std::function<void(const KnownFile& known, const SaveAnswers& answers)>;

// The questions a save of the DOCUMENT's files may need, asked of the user.
// Runs SAVE, a save of FILE, with the user's answers to what it may ask.
// When another program changed the file since the editor last read or wrote
// it: "Файл «FILE» изменён другой программой", to replace it, to open it
// again into the slots it came from (REOPEN), or to cancel. When the file is
// one the editor neither read nor wrote in this run and the save would make
// it anew: "Файл «FILE» уже есть (уровней: N). Заменить?". When the file has
// other names (hard links): to replace it under this name alone, or to
// cancel. False when nothing was saved.
bool SaveWithQuestions(QWidget* parent, LevelDocument& document, const QString& file,
                       const std::function<void(const SaveAnswers&)>& save,
                       const ReopenFile& reopen);

// Each time the editor becomes the active program again, the same question
// about the file CURRENT() names, once for each change another program made
// to it; replacing writes it with RESAVE. Lives as long as PARENT.
void WatchForOtherWriters(QWidget* parent, LevelDocument& document,
                          std::function<QString()> current, ResaveFile resave, ReopenFile reopen);
