#pragma once

// One image's OCR result as the image OCR service fills it and the image OCR page shows and
// exports it. toJson keeps the keys in their export order.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace tolvane {

struct ImageOcrLine {
    QString text;
    double confidence = 0;
    QList<QPair<int, int>> polygon;

    // "text", "confidence", "polygon" (a list of {"x", "y"}).
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ImageOcrLine&, const ImageOcrLine&) = default;
};

struct ImageOcrResult {
    QString text;
    int totalChars = 0;
    double confidence = 0;
    std::int64_t processingTimeMs = 0;
    QStringList lines;
    QList<ImageOcrLine> lineDetails;
    int imageWidth = 0;
    int imageHeight = 0;
    QString engineName;

    // "text", "totalChars", "confidence", "processingTimeMs", "engineName", "lines", "lineDetails",
    // "imageWidth", "imageHeight".
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ImageOcrResult&, const ImageOcrResult&) = default;
};

}  // namespace tolvane
