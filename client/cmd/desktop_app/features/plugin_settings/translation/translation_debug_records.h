#pragma once

// The texts and rules of the translation worker's tabs: language badges and search, detection
// percentages and highlight, the history window and its lines, and the batch card's lines.

#include "brivanta/client/plugins/translation/translation.pb.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace tolvane {

struct TranslationHistoryEntry {
    QString sourceText;
    QString translatedText;
    QString sourceLanguage;  // empty for automatic detection
    QString targetLanguage;
    qint64 processingTimeMs = 0;
    QDateTime timestamp;
};

// The code in upper case, cut to three characters ("eng_Latn" → "ENG").
QString languageBadge(const QString& code);
// Every language whose lower-cased name, or else code, contains the lower-cased (untrimmed) text.
std::vector<brivanta::client::plugins::translation::TranslationLanguageInfo> filterLanguages(
    const std::vector<brivanta::client::plugins::translation::TranslationLanguageInfo>& languages, const QString& search);

// Above one half only; not a number is never highlighted.
bool isConfidentDetection(double confidence);
// 100 × the confidence with one decimal and "%".
QString confidencePercent(double confidence);

// "翻译完成 (" + ms + "ms)".
QString translationCompletedMessage(qint64 processingTimeMs);
// "zh → eng_Latn", or "自动 → eng_Latn" for automatic detection.
QString historyLanguagePair(const TranslationHistoryEntry& entry);
QString historyTime(const QDateTime& timestamp);
// The newest ten, newest first.
std::vector<TranslationHistoryEntry> historyWindow(const std::vector<TranslationHistoryEntry>& history);
// "仅显示最近 10 条（共 N 条）" when more than ten, else empty.
QString historyOverflowHint(std::size_t total);

// Split at line feeds, trimmed, empty lines dropped.
QStringList batchLines(const QString& text);
QString batchSummary(const brivanta::client::plugins::translation::TranslateBatchResponse& response);
// The translations one per line, in result order.
QString batchCopyText(const brivanta::client::plugins::translation::TranslateBatchResponse& response);

} // namespace tolvane
