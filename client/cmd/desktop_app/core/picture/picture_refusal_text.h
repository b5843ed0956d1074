#pragma once

// What a user is told about a picture refused by the frame bounds of BoundedPictureReader: its
// size and the bounds, in the user's language.
//
//   if (const std::optional<QSize> refused = picture.refusedFrame()) show(frameTooLargeText(*refused));

#include <QSize>
#include <QString>

namespace tolvane {

QString frameTooLargeText(QSize frame);

}  // namespace tolvane
