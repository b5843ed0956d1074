#pragma once

// Masks what a support report must not carry: bearer credentials, provider secret keys,
// "key: value" secrets, and absolute paths (only their last component stays). Always on.
//
//   report += diagnosticText(toolCall.result);

#include <QString>

namespace tolvane {

QString diagnosticText(const QString& text);

} // namespace tolvane
