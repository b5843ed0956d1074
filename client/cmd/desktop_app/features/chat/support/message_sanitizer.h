#pragma once

// Turns raw assistant text into the text a user sees: tool-call blocks in either notation and
// raw results of the text-analysis tools (bare or fenced) are removed. Pure and stateless.
//
//   QString shown = MessageSanitizer::visibleContent(message.content);

#include <QString>

namespace tolvane {

class MessageSanitizer {
public:
    static QString visibleContent(const QString& text);

private:
    static QString stripAnalysisBlocks(const QString& text);
    static QString stripIfOnlyAnalysisPayload(const QString& text);
    static bool looksLikeAnalysisPayload(const QString& text);
    static QString unwrapFencedCode(const QString& block);
};

} // namespace tolvane
