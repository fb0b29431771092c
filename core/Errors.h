#pragma once

#include <QString>
#include <stdexcept>

// Every failure the user is told about. The message is shown as it stands.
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
    LevelRangeError();
};

// A level file that could not be written; the old file, if any, is untouched.
class SaveError : public EditorError {
public:
    SaveError(const QString& fileName, const QString& reason);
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
    using EditorError::EditorError;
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
