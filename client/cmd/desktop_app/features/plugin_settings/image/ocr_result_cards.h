#pragma once

// The result cards under the selected image of the OCR debug page: statistics, full text and
// lines, then paragraphs, tables and formulas when the result has any. Each header has a copy
// button and an open button that shows the card's full page.

#include "features/plugin_settings/image/ocr_debug_records.h"

class QVBoxLayout;

namespace tolvane {

void addOcrResultCards(QVBoxLayout* into, const OcrResultRecord& result);

} // namespace tolvane
