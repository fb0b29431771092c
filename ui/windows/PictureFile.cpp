#include "windows/PictureFile.h"

#include "LevelDrawing.h"
#include "LevelFile.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>

void SavePicture(QWidget* parent, const QImage& image, const QString& suggested) {
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Сохранить картинку"), QDir::current().filePath(suggested),
        QStringLiteral("Картинки PNG (*.png);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    WriteFileSafely(path, PngBytes(image));
}

QString PictureBaseName() {
    return QFileInfo(FileName).completeBaseName();
}
