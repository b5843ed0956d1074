#pragma once

#include <QString>

namespace tolvane {

// The identifier filter for ids that a failure carries: the trimmed text when it is 1 to 128
// Latin letters, digits, "_", ".", ":" or "-" starting with a letter or digit, else "". Service
// text that is not an id thereby never reaches the UI.
QString validIdentifier(const QString& text);

} // namespace tolvane
