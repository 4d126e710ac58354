#pragma once

#include <QImage>
#include <functional>

class QWidget;

namespace pg {

// Lets the user choose a picture file, without blocking. `completion` gets the picture upright, as its EXIF data says,
// or a null picture when the user cancelled or chose a file that is no picture (of which an alert has told them).
// It is not called once `owner` is gone.
void pickImage(QWidget* owner, std::function<void(const QImage&)> completion);

// Reads a picture file as `pickImage` does: upright, or null when it is no picture, of which an alert over `owner` has
// told the user. A picture too large to hold is read shrunk where its format allows, and otherwise the alert says that
// it is too large, and how large.
QImage readPictureFile(QWidget* owner, const QString& path);

// The same for a picture in the bytes of a clipboard or a drop (`bytes`, in any format a file may have).
QImage readPictureData(QWidget* owner, const QByteArray& bytes);

}  // namespace pg
