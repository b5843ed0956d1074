#pragma once

// The text rules of the identity drafts, shared by the persona and the self profile.

#include <QString>

namespace tolvane {

// CR LF, then any lone CR, become LF; the result is trimmed.
QString normalizedMultiLine(const QString& text);

// No code point below 32 nor 127, at most `maxBytes` in UTF-8.
bool isSingleLineText(const QString& text, qsizetype maxBytes);
// Like a single line, but line feed and tab are allowed.
bool isMultiLineText(const QString& text, qsizetype maxBytes);

} // namespace tolvane
