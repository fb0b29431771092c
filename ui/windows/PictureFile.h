#pragma once

#include <QString>

class QImage;
class QWidget;

// Asks where to save IMAGE as a PNG picture, offering SUGGESTED in the
// working folder, and writes it through the safe writer; a name without an
// ending gets ".png". Nothing happens when the user cancels. Throws SaveError.
void SavePicture(QWidget* parent, const QImage& image, const QString& suggested);

// The levels file last opened or saved (FileName until one is), without its
// folder and ending, as pictures of its levels are named: "levels1".
QString PictureBaseName();

// Tells the picture dialogs the levels file just opened or saved; an empty
// NAME forgets it, as at start.
void NoteLevelFile(const QString& name);
