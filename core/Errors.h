#pragma once

#include <QString>
#include <QStringView>
#include <stdexcept>

// Every failure the user is told about, and its message: all of them are
// worded here, once. Callers tell them apart by class and kind, never by
// their text. The module depends on nothing else of the core.
class EditorError : public std::runtime_error {
public:
    explicit EditorError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// A file name as a message quotes it: whole up to 160 characters, else its
// start and its end around "…", so that the folder and the file's own name
// both show and no message grows with a name.
QString NameInMessage(const QString& name);

// Text that is no signed 32-bit decimal number.
class ConvertError : public EditorError {
public:
    explicit ConvertError(QStringView text);
};

// A level number outside the store.
class LevelRangeError : public EditorError {
public:
    explicit LevelRangeError(int lastSlot);
};

// An insertion that would push a level past the last slot.
class LevelsFullError : public EditorError {
public:
    explicit LevelsFullError(int lastSlot);
};

// A level name that cannot be stored: longer than its bytes in UTF-8, or
// holding a character that would not show as text.
class NameError : public EditorError {
public:
    enum Kind { TooLong, NotText };
    NameError(Kind kind, qsizetype bytes, int limit);
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// A level file that could not be written; the old file, if any, is untouched.
// It carries its cause and details, so that the level tool words it in its
// own language; message() is the editor's wording.
class SaveError : public EditorError {
public:
    enum Cause {
        SystemRefused,  // the system refused, for SYSTEM
        NameNull,       // the name holds a null character
        NameControl,    // the name holds CODE, a control character
        NameUnkeepable, // the name holds CODE, which no file name can keep
        TargetNotRegular,
        TargetReadOnly,  // no write permission for its owner
        ForeignLinkSeen, // NAME is another user's symbolic link in a shared sticky folder
        FolderRefused,   // the folder NAME does not let a file be created (CREATING) or replaced
        NotSynced,       // written and in place, its reaching the disk unconfirmed
        ChangedByOther,  // another program changed the file since it was read or written
        OtherLinks,      // the file has LINKS names in all
        AlreadyThere,    // a file of SIZE bytes that the caller did not expect is there
    };
    struct Reason {
        Cause cause = SystemRefused;
        QString system; // the system's own text
        QString name;
        uint code = 0;
        bool creating = false;
        quint64 links = 0;
        qint64 size = 0;
    };

    // The system refused; REASON is its own text.
    SaveError(const QString& fileName, const QString& reason);
    SaveError(const QString& fileName, const Reason& reason);

    // The reasons that are the editor's own rather than the system's.
    static Reason NullCharacter();
    static Reason ControlCharacter(QChar c);
    static Reason UnkeepableCharacter(uint code);
    static Reason NotRegular(const QString& fileName);
    static Reason ReadOnly();
    // A symbolic link in a shared sticky folder that another user owns.
    static Reason ForeignLink(const QString& link);
    static Reason FolderRefuses(const QString& folder, bool creating, const QString& reason);

    const QString& fileName() const noexcept { return fileName_; }
    const Reason& reason() const noexcept { return reason_; }

private:
    QString fileName_;
    Reason reason_;
};

// The file was written and is in place, but the system did not confirm that
// it reached the disk: a power cut may bring the old file back.
class SyncError : public SaveError {
public:
    SyncError(const QString& fileName, const QString& reason);
};

// A level file that could not be read, or is no levels file; nothing was
// changed. Its kind and details let the level tool word it in its own
// language; message() is the editor's wording.
class LoadError : public EditorError {
public:
    enum Kind {
        Unreadable, // the system refused to open or read it
        NotLevels,  // its size is no positive multiple of a record
        DoesNotFit, // more records than slots from the first one on
    };

    // REASON is the text for ERROR, the system's error number; ETIMEDOUT
    // when nothing came within WAITEDMS.
    static LoadError CannotRead(const QString& name, const QString& reason, int error,
                                int waitedMs = 0);
    static LoadError WrongSize(const QString& name, qint64 size, int recordSize);
    // COUNT records, or more than COUNT when AT_LEAST, for slots FIRSTSLOT to
    // LASTSLOT.
    static LoadError TooMany(const QString& name, qint64 count, bool atLeast, int firstSlot,
                             int lastSlot);

    Kind kind() const noexcept { return kind_; }
    const QString& name() const noexcept { return details_.name; }
    const QString& reason() const noexcept { return details_.reason; }
    int error() const noexcept { return details_.error; }
    qint64 size() const noexcept { return details_.size; }
    int recordSize() const noexcept { return details_.recordSize; }
    qint64 count() const noexcept { return details_.count; }
    bool atLeast() const noexcept { return details_.atLeast; }
    int firstSlot() const noexcept { return details_.firstSlot; }
    int lastSlot() const noexcept { return details_.lastSlot; }

private:
    struct Details {
        QString name;
        QString reason;
        int error = 0;
        qint64 size = 0;
        int recordSize = 0;
        qint64 count = 0;
        bool atLeast = false;
        int firstSlot = 0;
        int lastSlot = 0;
    };
    LoadError(Kind kind, const Details& details, const QString& message)
        : EditorError(message), kind_(kind), details_(details) {}
    Kind kind_;
    Details details_;
};

// Pasted text that is no block of codes. LINE and COLUMN count from 1, as a
// text editor shows them.
class PieceTextError : public EditorError {
public:
    enum Problem {
        Empty,     // no codes at all
        NotACode,  // TEXT is no whole number from 0 to 255
        RaggedRow, // the line holds COUNT codes, the first line EXPECTED
    };
    static PieceTextError NoCodes();
    static PieceTextError BadCode(int line, int column, const QString& text);
    static PieceTextError Ragged(int line, int column, int count, int expected);

    Problem problem() const noexcept { return problem_; }
    int line() const noexcept { return line_; }
    int column() const noexcept { return column_; }

private:
    PieceTextError(Problem problem, int line, int column, const QString& message)
        : EditorError(message), problem_(problem), line_(line), column_(column) {}
    Problem problem_;
    int line_;
    int column_;
};

// A piece of one kind of layer put into another: the codes mean different
// things there. The kinds are the layers' names ("кирпичи").
class PieceKindError : public EditorError {
public:
    PieceKindError(const QString& from, const QString& into);
};

// The file to be replaced is no longer the one last read or written: another
// program changed or replaced it. Nothing was written.
class FileChangedError : public SaveError {
public:
    explicit FileChangedError(const QString& fileName);
};

// The file to be replaced has other names (hard links), which a save would
// leave holding the old content. Nothing was written.
class LinkedFileError : public SaveError {
public:
    LinkedFileError(const QString& fileName, quint64 links);
    quint64 links() const { return reason().links; }
};

// A file is there that the save was to make anew, one the user has not
// read or written here. Nothing was written.
class ExistingFileError : public SaveError {
public:
    ExistingFileError(const QString& fileName, qint64 size);
    qint64 size() const { return reason().size; }
};
