#pragma once

// The right-hand panel of the OCR debug page for the selected image: its preview, its error or
// its result cards, or a hint while nothing is selected; and the status colour the image tiles
// share with it.

#include "features/plugin_settings/state/image/batch_recognition_notifier.h"
#include "features/plugin_settings/image/ocr_result_cards.h"

#include "core/widgets/text/themed_text.h"

class QVBoxLayout;

namespace tolvane {

class OcrThumbnailCache;

ColorFn statusColour(ImageItemStatus status);

// The preview's picture comes from `pictures`, which decodes it once on a worker.
void showSelectedImage(QVBoxLayout* into, const BatchRecognitionState& state, OcrThumbnailCache& pictures,
                       OcrFoldedCards* foldedCards = nullptr);

} // namespace tolvane
