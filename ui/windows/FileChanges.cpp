/*
 * Turns the conflicts a save reports about its file into questions for the user, and repeats the
 * save with the permissions granted. In SaveWithQuestions the type of the exception picks the
 * question, and a yes sets one flag in the SaveAnswers for the next try. OtherWriters starts from
 * the application becoming active instead, and hands a Replace to SaveWithQuestions, so that a
 * conflict over hard links is still asked about.
 */
#include "windows/FileChanges.h"

#include "Errors.h"
#include "LevelRecord.h"
#include "LevelStore.h"
#include "shared/ErrorBox.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

enum class Answer { Replace, Reopen, Cancel };

Answer AskChanged(QWidget* parent, const QString& file) {
    // The result is matched by the button's position in the list, so the labels and the case
    // numbers must change together; anything but 0 or 1 counts as Cancel.
    switch (ShowBox(
        parent, BoxIcon::Question,
        QStringLiteral("Файл «%1» изменён другой программой").arg(NameInMessage(file)),
        {QStringLiteral("Заменить"), QStringLiteral("Открыть заново"), QStringLiteral("Отмена")},
        true)) {
    case 0:
        return Answer::Replace;
    case 1:
        return Answer::Reopen;
    default:
        return Answer::Cancel;
    }
}

bool AskBreakLinks(QWidget* parent, const QString& file, quint64 links) {
    return AskUser(parent,
                   QStringLiteral("У файла «%1» есть другие имена (жёстких ссылок: %2). "
                                  "Сохранение заменит файл только под этим именем, "
                                  "другие имена сохранят старое содержимое.")
                       .arg(NameInMessage(file), QString::number(links)),
                   QStringLiteral("Заменить и разделить"));
}

// The count is a whole-number division: a file of two and a half records shows 2 levels, one
// shorter than a record 0.
bool AskReplaceUnknown(QWidget* parent, const QString& file, qint64 size) {
    return AskUser(parent,
                   QStringLiteral("Файл «%1» уже есть (уровней: %2). Заменить?")
                       .arg(NameInMessage(file), QString::number(size / LevelRecordSize)),
                   QStringLiteral("Заменить"));
}

// Asks, once for each change of the current file, when the editor is the
// active program again. The question waits until the event that told of it
// is done.
class OtherWriters : public QObject {
public:
    OtherWriters(QWidget* parent, LevelDocument& document, std::function<QString()> current,
                 ResaveFile resave, ReopenFile reopen)
        : QObject(parent), parent_(parent), document_(document), current_(std::move(current)),
          resave_(std::move(resave)), reopen_(std::move(reopen)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The timer has this object as its context, so a check still waiting when the object is
        // destroyed is dropped.
        if (watched == qApp && event->type() == QEvent::ApplicationStateChange &&
            static_cast<QApplicationStateChangeEvent*>(event)->applicationState() ==
                Qt::ApplicationActive)
            QTimer::singleShot(0, this, [this] { Guard([this] { Check(); }); });
        return QObject::eventFilter(watched, event);
    }

private:
    void Check() {
        // Switching programs while the question is open can bring another activation, which must
        // not open a second box.
        if (asking_)
            return;
        const QString file = current_();
        const std::optional<KnownFile> known = document_.ChangedByOther(file);
        if (!known)
            return;
        asking_ = true;
        const Answer answer = AskChanged(parent_, file);
        asking_ = false;
        if (answer == Answer::Replace) {
            // The user has just agreed to replace, so every try carries that permission, set on
            // the lambda's own copy of the answers.
            SaveWithQuestions(
                parent_, document_, file,
                [&](SaveAnswers answers) {
                    answers.replaceChanged = true;
                    resave_(*known, answers);
                },
                reopen_);
        } else if (answer == Answer::Reopen) {
            reopen_(file, known->firstSlot);
        }
    }

    QWidget* parent_;
    LevelDocument& document_;
    std::function<QString()> current_;
    ResaveFile resave_;
    ReopenFile reopen_;
    bool asking_ = false;
};

} // namespace

// SAVE runs again from its start after each yes, so it must raise these failures before it writes.
// For a changed file with hard links, the first try asks about the change, the second about the
// links, and the third saves. Other exceptions pass to the caller.
bool SaveWithQuestions(QWidget* parent, LevelDocument& document, const QString& file,
                       const std::function<void(const SaveAnswers&)>& save,
                       const ReopenFile& reopen) {
    SaveAnswers answers;
    for (;;) {
        // The questions wait until the failure that raised them is handled.
        bool changed = false;
        // Optional, since an existing empty file has size 0 and must still raise its question.
        std::optional<qint64> unknownSize;
        quint64 links = 0;
        try {
            save(answers);
            return true;
        } catch (const FileChangedError&) {
            // With the permission already given, asking again could not help; rethrowing also
            // keeps the loop finite.
            if (answers.replaceChanged)
                throw;
            changed = true;
        } catch (const ExistingFileError& e) {
            if (answers.replaceUnknown)
                throw;
            unknownSize = e.size();
        } catch (const LinkedFileError& e) {
            if (answers.breakLinks)
                throw;
            links = e.links();
        }
        if (changed) {
            const Answer answer = AskChanged(parent, file);
            if (answer == Answer::Reopen)
                reopen(file, document.SlotsOf(file));
            if (answer != Answer::Replace)
                return false;
            answers.replaceChanged = true;
        } else if (unknownSize) {
            if (!AskReplaceUnknown(parent, file, *unknownSize))
                return false;
            answers.replaceUnknown = true;
        } else {
            // Only a LinkedFileError leaves both marks above unset, so links holds its count here.
            if (!AskBreakLinks(parent, file, links))
                return false;
            answers.breakLinks = true;
        }
    }
}

void WatchForOtherWriters(QWidget* parent, LevelDocument& document,
                          std::function<QString()> current, ResaveFile resave, ReopenFile reopen) {
    new OtherWriters(parent, document, std::move(current), std::move(resave), std::move(reopen));
}
