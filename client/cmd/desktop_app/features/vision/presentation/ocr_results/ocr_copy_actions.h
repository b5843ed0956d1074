#pragma once

// What each OCR result card copies of one recognition result, and the action the card hands to
// its ExpandableResultCard: the text goes to the clipboard and is confirmed from the card. The
// action copies every item, also those beyond the few the card lists; table cells are not copied.
//
//   auto* card = new ExpandableResultCard({.title = title, .content = linesView,
//       .onCopy = ocrCopyAction(OcrResultCard::lines, this, result)});

#include "features/vision/domain/ocr_result.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

enum class OcrResultCard { fullText, lines, paragraphs, tables, formulas };

QString ocrCopyText(OcrResultCard card, const OcrResult& result);

// The context is the card itself, which outlives its copy button.
std::function<QCoro::Task<void>()> ocrCopyAction(OcrResultCard card, const QWidget* context, OcrResult result);

} // namespace tolvane
