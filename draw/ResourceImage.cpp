/*
 * Reads one PNG; a failed read gives a null image.
 */
#include "ResourceImage.h"

#include <QImageReader>

QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
