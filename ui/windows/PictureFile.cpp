/*
 * Writes an image to a PNG file the user picks, and keeps the last levels file's name in
 * lastLevelFile, which NoteLevelFile sets and PictureBaseName reads.
 */
#include "windows/PictureFile.h"

#include "LevelFile.h"
#include "PngFile.h"
#include "SafeFile.h"
#include "windows/OpenDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

void SavePicture(QWidget* parent, const QImage& image, const QString& suggested) {
    EditorFileDialog dialog(parent, QStringLiteral("Сохранить картинку"), QDir::currentPath(),
                            QStringLiteral("Картинки PNG (*.png);;Все файлы (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QDir::current().filePath(suggested));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return;
    // Only a missing ending is filled in: "level" becomes "level.png", while "level.one" stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    WriteFileSafely(path, PngBytes(image));
}

namespace {
QString lastLevelFile;
} // namespace

QString PictureBaseName() {
    // Only the last ending goes: "set.old.skd" gives "set.old".
    return QFileInfo(lastLevelFile.isEmpty() ? FileName : lastLevelFile).completeBaseName();
}

void NoteLevelFile(const QString& name) {
    lastLevelFile = name;
}
