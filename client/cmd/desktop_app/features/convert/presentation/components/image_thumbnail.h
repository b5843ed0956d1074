#pragma once

// A square thumbnail of an image file cropped to fill, or a broken-image box when it does not
// decode. Decoding runs on a worker thread.
//
//   row->addWidget(imageThumbnail(path, 48));

#include <QString>

class QWidget;

namespace tolvane {

QWidget* imageThumbnail(const QString& path, int size);

}  // namespace tolvane
