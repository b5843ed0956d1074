#pragma once

#include <QString>

namespace tolvane {

// Whether a typed or catalogued model id is acceptable: after trimming white space and byte-order
// marks at both ends, not empty, at most 1024 bytes of UTF-8, and no control code point (below 32,
// or 127 to 159). The id itself is used as typed; the trimming only decides.
bool isValidProviderModelId(const QString& modelId);

// `modelId` without the white space and byte-order marks at its ends.
QString trimProviderModelId(const QString& modelId);

} // namespace tolvane
