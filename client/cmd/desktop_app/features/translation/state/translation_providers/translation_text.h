#pragma once

// The user texts of the translation workbench's state holders. With a translation table in force
// it is the table's lookup; without one (early start-up, tests) the default text is filled in a
// single pass: each "{name}" ("{" and one or more characters other than "}") takes the text of its
// argument, and a placeholder whose argument is missing or null stays as it stands. Text
// that an argument brings in is never filled again, so an error message holding braces is shown
// as it came.
//
//   translationText(QStringLiteral("translation.error_detect_failed"), QStringLiteral("检测失败: {error}"),
//       {{QStringLiteral("error"), message}});

#include "core/i18n/tr.h"

namespace tolvane {

QString translationText(const QString& key, const QString& defaultText, const TrArgs& args = {});
// The fallback's fill on its own.
QString fillTranslationPlaceholders(const QString& text, const TrArgs& args);

} // namespace tolvane
