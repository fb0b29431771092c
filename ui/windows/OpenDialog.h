#pragma once

#include <QString>

class QWidget;

// The "Открыть…" dialog: Qt's own file dialog in the editor's look, for a
// levels file; the chosen file's path, or an empty text when cancelled.
QString ChooseLevelFile(QWidget* parent);
