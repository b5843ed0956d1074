#pragma once

// How the configuration fields read what the user types and which entry a drop-down shows.
// The fields check no bounds: the help texts are advice.

#include "features/analysis_assets/domain/supported_language.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

// A signed whole number; text that is not one (the empty text too) is 0; a number outside the
// 32-bit range is refused (none), so the field keeps its value.
std::optional<std::int32_t> parseConfigInt(const QString& text);
// A decimal number, 0 when the text is not one.
double parseConfigDouble(const QString& text);
// The shortest decimal form: 0.5, 1.0.
QString configDoubleText(double value);

// The stored mirror values in their order, and the one shown for any other value.
QList<QPair<QString, QString>> configMirrors();
QString shownMirror(const QString& value);

// The language entry shown: "auto" (when offered and current), the current code when listed,
// "auto" when offered, the first listed code, else "zh".
QString shownLanguage(const QString& current, bool offersAuto, const QList<SupportedLanguage>& languages);

// "最后更新: yyyy-MM-dd HH:mm:ss" in local time; empty for 0.
QString lastUpdateLine(std::int64_t secondsSinceEpoch);

} // namespace tolvane
