#pragma once

// The engine a recognition result names, in the words of the UI language ("paddle_server" reads
// "Paddle 服务器版"). An id the app does not know yet keeps its name inside the "unknown engine"
// wording, so it is neither hidden nor shown as a bare token.
//
//   statItem(key("engine"), ocrEngineLabel(result.engineType));

#include "features/plugin_settings/data/image/ocr_debug_records.h"

#include <QString>

namespace tolvane {

// An empty id reads as the automatic choice.
QString ocrEngineLabel(const QString& engineId);
QString ocrEngineLabel(OcrEngineChoice engine);

} // namespace tolvane
