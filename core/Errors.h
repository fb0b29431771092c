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
class SaveError : public EditorError {
public:
    SaveError(const QString& fileName, const QString& reason);

    // The reasons that are the editor's own rather than the system's.
    static QString NullCharacter();
    static QString ControlCharacter(QChar c);
    static QString UnkeepableCharacter(uint code);
    static QString NotRegular(const QString& fileName);
    static QString ReadOnly();
    // A symbolic link in a shared sticky folder that another user owns.
    static QString ForeignLink(const QString& link);
    // WHAT: "создать", "заменить".
    static QString FolderRefuses(const QString& folder, const QString& what, const QString& reason);
};

// The file was written and is in place, but the system did not confirm that
// it reached the disk: a power cut may bring the old file back.
class SyncError : public SaveError {
public:
    SyncError(const QString& fileName, const QString& reason);
};

// A level file that could not be read, or is no levels file; nothing was
// changed.
class LoadError : public EditorError {
public:
    enum Kind {
        Unreadable, // the system refused to open or read it
        NotLevels,  // its size is no positive multiple of a record
        DoesNotFit, // more records than slots from the first one on
    };

    static LoadError CannotRead(const QString& name, const QString& reason);
    static LoadError WrongSize(const QString& name, qint64 size, int recordSize);
    // COUNT is the number of records, or text such as "более 100".
    static LoadError TooMany(const QString& name, const QString& count, int firstSlot,
                             int lastSlot);

    Kind kind() const noexcept { return kind_; }

private:
    LoadError(Kind kind, const QString& message) : EditorError(message), kind_(kind) {}
    Kind kind_;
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
    const QString& fileName() const { return fileName_; }
    quint64 links() const { return links_; }

private:
    QString fileName_;
    quint64 links_;
};
