#pragma once

// Counts a text's characters, words, lines, paragraphs and sentences, its character classes and
// reading time, and its most frequent words (English words and CJK 2- to 4-grams). Stateless. A
// text longer than kMaxTextLength code units, however it came (typed, pasted or opened), is
// refused with ArgumentError in the tables' words before any work, as the other text tools do.
//
//   const DocumentStats stats = DocumentStatsService::instance().analyzeText(text);
//   const QList<WordFrequency> top = DocumentStatsService::instance().getWordFrequency(text);

#include "features/document_tools/text/services/document_stats.h"
#include "features/document_tools/text/services/text_tool_bounds.h"

#include <QList>

namespace tolvane {

class DocumentStatsService {
public:
    static constexpr qsizetype kMaxTextLength = kMaxTextToolCharacters;

    static const DocumentStatsService& instance();

    // Throws ArgumentError for a text beyond kMaxTextLength code units; both counts call it first.
    static void refuseTooLong(const QString& text);

    DocumentStats analyzeText(const QString& text) const;
    // At most 15 terms counted at least twice, highest count first.
    QList<WordFrequency> getWordFrequency(const QString& text) const;
    // The plain-text report the page copies.
    static QString report(const DocumentStats& stats);
};

}  // namespace tolvane
