/*
 * Turns the translation worker's replies and the tab's history entries into display strings and
 * shortened or filtered lists. The functions keep no state between calls and return new values, so
 * the caller's lists stay as they were. historyWindow and historyOverflowHint belong together: one
 * picks the rows to show, the other says how many exist in total.
 */
#include "features/plugin_settings/translation/translation_debug_records.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <cmath>

namespace tolvane {

namespace tp = brivanta::client::plugins::translation;

QString languageBadge(const QString& code)
{
    // Upper-casing comes before the length check because it can lengthen a text ("ß" becomes
    // "SS"). A short code such as "zh" passes whole as "ZH".
    const QString upper = code.toUpper();
    return upper.size() > 3 ? upper.left(3) : upper;
}

std::vector<tp::TranslationLanguageInfo> filterLanguages(const std::vector<tp::TranslationLanguageInfo>& languages,
    const QString& search)
{
    // An empty text would match every entry anyway; returning early skips the conversions.
    if (search.isEmpty()) {
        return languages;
    }
    const QString needle = search.toLower();
    std::vector<tp::TranslationLanguageInfo> kept;
    for (const auto& language : languages) {
        if (QString::fromStdString(language.name()).toLower().contains(needle)
            || QString::fromStdString(language.language_code()).toLower().contains(needle)) {
            kept.push_back(language);
        }
    }
    return kept;
}

bool isConfidentDetection(double confidence)
{
    // The comparison is strict: 0.5 gives false, 0.51 gives true.
    return !std::isnan(confidence) && confidence > 0.5;
}

QString confidencePercent(double confidence)
{
    return formatPercent(confidence, 1);
}

QString translationCompletedMessage(qint64 processingTimeMs)
{
    return tolvane::tr(QStringLiteral("plugin_settings.translation.done"), QStringLiteral("翻译完成 ({ms}ms)"),
        {{QStringLiteral("ms"), processingTimeMs}});
}

QString historyLanguagePair(const TranslationHistoryEntry& entry)
{
    if (entry.sourceLanguage.isEmpty()) {
        return tolvane::tr(QStringLiteral("plugin_settings.translation.auto_to"), QStringLiteral("自动 → {target}"),
            {{QStringLiteral("target"), entry.targetLanguage}});
    }
    return entry.sourceLanguage + QStringLiteral(" → ") + entry.targetLanguage;
}

QString historyTime(const QDateTime& timestamp)
{
    return timestamp.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

std::vector<TranslationHistoryEntry> historyWindow(const std::vector<TranslationHistoryEntry>& history)
{
    std::vector<TranslationHistoryEntry> shown;
    // New entries are appended at the end, so the walk runs backwards: of 12 entries it takes
    // indexes 11 down to 2.
    for (auto it = history.rbegin(); it != history.rend() && shown.size() < 10; ++it) {
        shown.push_back(*it);
    }
    return shown;
}

QString historyOverflowHint(std::size_t total)
{
    // The limit must stay equal to the one in historyWindow and to the 10 written in the text. A
    // total of 10 gives no hint, 11 does.
    if (total <= 10) {
        return {};
    }
    return tolvane::tr(QStringLiteral("plugin_settings.translation.history_overflow"), QStringLiteral("仅显示最近 10 条（共 {total} 条）"),
        {{QStringLiteral("total"), qulonglong(total)}});
}

QStringList batchLines(const QString& text)
{
    QStringList lines;
    for (const QString& piece : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of Windows line ends: "a\r\n\n b" yields "a"
        // and "b".
        const QString line = piece.trimmed();
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

QString batchSummary(const tp::TranslateBatchResponse& response)
{
    // The count is the number of results in the reply, not the number of lines sent.
    return tolvane::tr(QStringLiteral("plugin_settings.translation.batch_done"), QStringLiteral("{count} 条翻译完成，耗时 {ms} ms"),
        {{QStringLiteral("count"), response.results_size()}, {QStringLiteral("ms"), qlonglong(response.processing_time_ms())}});
}

QString batchCopyText(const tp::TranslateBatchResponse& response)
{
    QStringList texts;
    for (const auto& result : response.results()) {
        // An empty translation still adds its own line, so line positions keep matching result
        // positions.
        texts << QString::fromStdString(result.translated_text());
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace tolvane
