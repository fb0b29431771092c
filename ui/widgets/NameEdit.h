#pragma once

#include <QLineEdit>
#include <cstdint>

class QFont;

// A field for a level's name: it takes only text that can be stored as a
// name and reads back the same (at most 16 bytes of UTF-8, no control or
// invisible characters), refusing a keystroke or paste that would make more.
// A name that is no text is shown as its bytes, read-only, until the user
// types or pastes a new name, which then replaces it whole.
class NameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NameEdit(QWidget* parent = nullptr);

    // Shows the name's NameBytes bytes.
    void ShowName(const std::uint8_t* name);
    // True while a name that is no text is shown; its text is then no name.
    bool ShowsBytes() const { return showsBytes_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Leaves the bytes for TEXT when TEXT is a name; true then.
    bool TakeNewName(const QString& text);
    void SetShowsBytes(bool bytes);

    bool showsBytes_ = false;
};

// The name as a part of a line ("«Ледяной»", or its bytes), cut with an
// ellipsis where its bytes would take most of a label.
QString NamePiece(const std::uint8_t* name, const QFont& font);

// TEXT for a tooltip, which would read markup in it, as plain text.
QString PlainToolTip(const QString& text);
