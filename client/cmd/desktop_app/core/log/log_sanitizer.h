#pragma once

#include <QString>

namespace tolvane {

// The text as it may appear in a log: private keys, authorisation credentials, secret key-value
// pairs, well-known token forms and personal or temporary paths replaced by markers, control
// characters other than tab, line feed and carriage return removed, and the result capped at
// 2048 UTF-16 code units followed by "…<truncated>". A null text gives "". Safe on any thread.
QString sanitizeLogText(const QString& text);

}  // namespace tolvane
