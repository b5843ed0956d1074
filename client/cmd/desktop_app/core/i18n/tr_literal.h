#pragma once

// The translation lookup for texts that views name with string literals:
//
//   title->setText(t("image_tools.ocr.title", "OCR 文字识别"));

#include "core/i18n/tr.h"

namespace tolvane {

// The key is ASCII, the fallback UTF-8 text.
QString t(const char* key, const char* fallback);

}  // namespace tolvane
