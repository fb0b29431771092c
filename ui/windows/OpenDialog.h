#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <memory>

class FolderListing;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;

namespace FileDialogDetail {
class ListedFileLook;

// Holds the dialog's icon provider, which the dialog uses until its end but
// does not own: as a base before QFileDialog it is destroyed after it.
struct LookHolder {
    LookHolder();
    ~LookHolder();
    std::unique_ptr<ListedFileLook> look;
};
} // namespace FileDialogDetail

// Qt's own file dialog as the editor shows it wherever it runs, so it looks
// and answers the same under every desktop: the icons and types Qt gives,
// worked out once for each kind of file, and the sizes and dates Qt formats
// in the editor's Russian.
class EditorFileDialog : private FileDialogDetail::LookHolder, public QFileDialog {
public:
    EditorFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                     const QString& filter);
};

// The "Открыть…" dialog: the editor's own, laid out, worded and answering as
// Qt's file dialog in the editor's look does, but listing a folder from one
// read of it, so that a folder of a hundred thousand files opens at once.
// Only an existing file can be chosen; a folder chosen is entered.
class OpenFileDialog : public QDialog {
    Q_OBJECT
public:
    OpenFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                   const QString& filters);
    ~OpenFileDialog() override;

    // The chosen file's absolute path, once accepted.
    QString ChosenFile() const { return chosen_; }
    QString Folder() const;
    void EnterFolder(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ToParent();
    void UseFilter(int index);
    void OpenRow(int row);
    void OpenTyped();
    void Choose(const QString& path);
    void OnSelected();
    void UpdateOpenButton();
    QString TypedPath() const;

    std::unique_ptr<FileDialogDetail::ListedFileLook> look_;
    FolderListing* listing_;
    QComboBox* lookIn_;
    QToolButton* toParent_;
    QTreeView* view_;
    QLineEdit* fileName_;
    QComboBox* fileType_;
    QPushButton* open_;
    QString chosen_;
};

// The "Открыть…" dialog for a levels file, in the working folder; the chosen
// file's path, or an empty text when cancelled.
QString ChooseLevelFile(QWidget* parent);
