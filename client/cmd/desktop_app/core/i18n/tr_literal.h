#pragma once

// The translation lookup for texts that views name with string literals:
//
//   title->setText(t("image_tools.ocr.title", "OCR 文字识别"));
//   count->setText(t("document_tools.page_count_value", "{count} 页", {{QStringLiteral("count"), n}}));
//   hint->setText(t("settings.logs.hint"));  // no fallback: the key where no table has it

#include "core/i18n/tr.h"

namespace tolvane {

// The key is ASCII, the fallback UTF-8 text (none: nullptr); the arguments fill the text's {name}
// placeholders as tr() does.
QString t(const char* key, const char* fallback = nullptr, const TrArgs& args = {});

}  // namespace tolvane
