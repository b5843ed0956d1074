/*
 * Turns the form's texts into messages, numbers or a new ChunkConfig, without keeping state
 * between calls. Validators return nullopt for a valid text and the message to show otherwise.
 * Numbers are parsed in two ways: validation reads 64 bits and clamps what is larger, so that a
 * huge number is judged by its range, while chunkConfigFromTexts() accepts only what fits an int.
 */
#include "features/knowledge/presentation/form/knowledge_base_field_rules.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <QRegularExpression>

#include <limits>

namespace tolvane {

namespace {

// The nine characters that Windows reserves in file names.
const QString kInvalidNameCharacters = QStringLiteral("<>:\"/\\|?*");

} // namespace

std::optional<QString> validateKnowledgeBaseName(const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return tolvane::tr(QStringLiteral("knowledge.base_name.required"), QStringLiteral("请输入知识库名称"));
    // size() counts UTF-16 units, so an emoji outside the basic plane takes two. The message
    // spells out 50 and does not follow the constant.
    if (name.size() > kKnowledgeBaseNameMaxLength)
        return tolvane::tr(QStringLiteral("knowledge.base_name.too_long"), QStringLiteral("名称不能超过 50 个字符"));
    for (const QChar c : name) {
        if (kInvalidNameCharacters.contains(c))
            return tolvane::tr(QStringLiteral("knowledge.base_name.invalid_char"), QStringLiteral("名称包含无效字符"));
    }
    return std::nullopt;
}

// Gives nullopt for an empty text, for anything that is not a decimal integer and for a number
// outside the range of int.
std::optional<int> parseFieldInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint64> parseFieldWholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern has already admitted only an optional sign and ASCII digits, so a failure here
    // can only mean overflow.
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (ok)
        return value;
    // More digits than 64 bits hold: a number beyond every bound all the same.
    return trimmed.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

std::optional<QString> validateChunkSize(const QString& text)
{
    // A size of 3000000000 does not fit an int, yet it is compared with kChunkSizeMax here instead
    // of being reported as missing.
    const std::optional<qint64> size = parseFieldWholeNumber(text);
    if (!size)
        return tolvane::tr(QStringLiteral("kb.chunk_config.size_required"));
    if (*size < 1)
        return tolvane::tr(QStringLiteral("kb.chunk_config.size_positive"));
    if (*size > kChunkSizeMax)
        return tolvane::tr(QStringLiteral("kb.chunk_config.size_too_large"));
    return std::nullopt;
}

std::optional<QString> validateChunkOverlap(const QString& overlapText, const QString& sizeText)
{
    const std::optional<qint64> overlap = parseFieldWholeNumber(overlapText);
    if (!overlap)
        return tolvane::tr(QStringLiteral("kb.chunk_config.overlap_required"));
    if (*overlap < 0)
        return tolvane::tr(QStringLiteral("kb.chunk_config.overlap_non_negative"));
    const std::optional<qint64> size = parseFieldWholeNumber(sizeText);
    // With a size of 500 an overlap of 499 passes and 500 fails. If the size does not parse, the
    // comparison is skipped and the size's own message covers it.
    if (size && *overlap >= *size)
        return tolvane::tr(QStringLiteral("kb.chunk_config.overlap_less_than_size"));
    return std::nullopt;
}

std::optional<ChunkConfig> chunkConfigFromTexts(const ChunkConfig& config, const QString& sizeText,
    const QString& overlapText)
{
    // Both numbers must parse or there is no result, so a half-typed pair never yields a
    // configuration. Ranges are not checked, and the mode is kept from config.
    const std::optional<int> size = parseFieldInteger(sizeText);
    const std::optional<int> overlap = parseFieldInteger(overlapText);
    if (!size || !overlap)
        return std::nullopt;
    return config.copyWith({.chunkSize = *size, .chunkOverlap = *overlap});
}

QString formatModelSize(qint64 bytes)
{
    // Zero and negative sizes count as not reported and are not formatted.
    if (bytes <= 0)
        return tolvane::tr(QStringLiteral("kb.not_reported"), QStringLiteral("未上报"));
    return formatFileSize(bytes);
}

} // namespace tolvane
