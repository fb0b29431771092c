#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>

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

// The "Открыть…" dialog: Qt's own file dialog in the editor's look, for a
// levels file; the chosen file's path, or an empty text when cancelled.
QString ChooseLevelFile(QWidget* parent);
