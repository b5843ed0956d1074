#pragma once

// The form's field checks and small texts, each the first failing rule's translated message or
// none when the text is valid. Checked when the form is saved, not while typing.
//
//   if (auto message = validateKnowledgeBaseName(nameEdit->text())) showUnder(nameEdit, *message);
//   if (auto next = chunkConfigFromTexts(config, sizeText, overlapText)) onChanged(*next);

#include "features/knowledge/domain/chunk_config.h"

#include <QString>

#include <optional>

namespace tolvane {

inline constexpr int kKnowledgeBaseNameMaxLength = 50;
inline constexpr int kChunkSizeMax = 20000;

std::optional<QString> validateKnowledgeBaseName(const QString& text);
std::optional<QString> validateChunkSize(const QString& text);
// The overlap must stay below the size only while the size text is a number.
std::optional<QString> validateChunkOverlap(const QString& overlapText, const QString& sizeText);
// `config` with both numbers when both texts are integers (ranges are left to the validators).
std::optional<ChunkConfig> chunkConfigFromTexts(const ChunkConfig& config, const QString& sizeText,
    const QString& overlapText);
// The integer a field holds, surrounding white space ignored; none past the int range.
std::optional<int> parseFieldInteger(const QString& text);
// The whole number a field holds, surrounding white space ignored, however large: the validators
// read it, so that a size past the int range is "too large", not "required". One past 64 bits
// reads as the largest (or smallest) 64-bit number.
std::optional<qint64> parseFieldWholeNumber(const QString& text);

// "未上报" for nothing reported, else the size with one decimal from KB up.
QString formatModelSize(qint64 bytes);

} // namespace tolvane
