#pragma once

// The result cards under the selected image of the OCR debug page: statistics, full text and
// lines, then paragraphs, tables and formulas when the result has any. Each starts open, folds
// by its header, and has a copy button and an open button that shows the card's full page.
//
//   addOcrResultCards(column, *item.result, &foldedCards_);

#include "features/plugin_settings/data/image/ocr_debug_records.h"

#include <QSet>
#include <QString>

class QVBoxLayout;

namespace tolvane {

// The cards the user folded, by name. The panel is rebuilt whenever the batch changes; kept by
// the page, this keeps a folded card folded across those rebuilds.
using OcrFoldedCards = QSet<QString>;

// `folded`, when given, must outlive the cards.
void addOcrResultCards(QVBoxLayout* into, const OcrResultRecord& result, OcrFoldedCards* folded = nullptr);

} // namespace tolvane
