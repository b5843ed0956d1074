#pragma once

// The outcome of one image conversion, from the local encoder or from the node agent.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tolvane {

struct ImageConvertResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<qint64> originalSize;
    std::optional<qint64> convertedSize;
    std::optional<QString> errorMessage;

    static ImageConvertResult failure(const QString& message) { return {false, {}, {}, {}, message}; }
};

}  // namespace tolvane
