#pragma once

// The one log tag of the node agent's advanced document calls, shared by the service and the OCR
// event reader it hands out, so that a run's lines read as one stream.

#include "core/log/tagged_logger.h"

namespace tolvane {

inline const TaggedLogger& documentAdvancedLogger()
{
    static const TaggedLogger log(QStringLiteral("DocAdvancedService"));
    return log;
}

}  // namespace tolvane
