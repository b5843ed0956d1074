#pragma once

// The ICC profile stored in an image file: a JPEG's "ICC_PROFILE" APP2 segments joined in their
// sequence order, or a PNG's iCCP chunk inflated; empty when the file has none or it is damaged.

#include <QByteArray>

namespace tolvane {

QByteArray iccProfileOf(const QByteArray& fileBytes);

}  // namespace tolvane
