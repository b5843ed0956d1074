#pragma once

// A square thumbnail of an image file cropped to fill, or a broken-image box when it does not
// decode. Decoding runs on a worker thread.
//
//   row->addWidget(imageThumbnail(path, 48));
//   showImageThumbnail(thumbnail, another);

#include <QString>

class QWidget;

namespace tolvane {

QWidget* imageThumbnail(const QString& path, int size);
// The same thumbnail showing another file in place; a decode still going for the one before lands nowhere.
void showImageThumbnail(QWidget* thumbnail, const QString& path);

}  // namespace tolvane
