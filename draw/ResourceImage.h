#pragma once

#include <QImage>
#include <QString>

// A PNG picture of the editor's own resources, read by Qt's built-in reader
// alone: guessing the format would load every image plugin first.
QImage ReadPng(const QString& path);
