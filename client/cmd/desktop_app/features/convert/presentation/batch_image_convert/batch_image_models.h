#pragma once

// One image of the batch image page and its state in the current run.

#include <QString>

#include <optional>

namespace tolvane {

enum class BatchImageStatus { idle, processing, completed, failed };

QString batchImageStatusText(BatchImageStatus status);

struct BatchImageFile {
    QString path;
    QString name;
    BatchImageStatus status = BatchImageStatus::idle;
    std::optional<QString> outputPath;

    bool operator==(const BatchImageFile&) const = default;
};

}  // namespace tolvane
