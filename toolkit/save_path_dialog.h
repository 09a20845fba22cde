#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace zelbora {

// A kind of file a save can write: its entry in the dialog's list of types
// and the ending a name typed without one gets.
struct SaveFileType
{
    QString filter;
    QString suffix;
};

// What the user chose: the path, empty when cancelled, and the type picked.
struct SavePathChoice
{
    QString path;
    SaveFileType type;
};

// Asks where to save, starting at the path `start`. A name typed without an
// ending gets the ending of the type picked before the dialog looks for a
// file it would replace, so that its question names the file written.
SavePathChoice AskSavePath(QWidget* parent, const QString& title, const QString& start,
                           const std::vector<SaveFileType>& types);

// The kinds of picture a chart or figure saves: PNG, then SVG.
std::vector<SaveFileType> PictureTypes();

// The path a picture is written to: the chosen one, with the ending of the
// type picked when it names neither kind; empty when cancelled.
QString PicturePath(const SavePathChoice& choice);

} // namespace zelbora
