#pragma once

// One analysis of a text (lengths in UTF-16 code units) and one frequent term of it.

#include <QString>

namespace tolvane {

struct DocumentStats {
    int totalCharacters = 0;
    int charactersWithoutSpaces = 0;
    int wordCount = 0;
    int lineCount = 0;
    int paragraphCount = 0;
    int sentenceCount = 0;
    int cjkCharacters = 0;
    int englishLetters = 0;
    int digits = 0;
    int punctuationMarks = 0;
    double readingTimeMinutes = 0.0;
    int longestLineLength = 0;
    double averageLineLength = 0.0;

    // "不到 1 分钟", "约 3 分钟", "约 2 小时 5 分钟".
    QString formattedReadingTime() const;
};

struct WordFrequency {
    QString word;
    int count = 0;
    double percentage = 0.0;
};

}  // namespace tolvane
