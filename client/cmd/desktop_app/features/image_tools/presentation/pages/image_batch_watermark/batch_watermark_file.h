#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// One image of the batch watermark page; the page changes `status` and `error` as the run goes.
struct BatchWatermarkFile {
    QString path;
    QString name;
    int width = 0;
    int height = 0;
    QString status = QStringLiteral("pending");  // "pending", "processing", "success", "failed"
    std::optional<QString> error;

    bool operator==(const BatchWatermarkFile&) const = default;
};

}  // namespace tolvane
