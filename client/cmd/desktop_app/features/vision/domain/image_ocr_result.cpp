/*
 * Turns an OCR result into JSON whose keys come out in insertion order, because ordered_json,
 * unlike nlohmann's default json, does not sort them. The result's toJson calls the line's toJson
 * for each entry of lineDetails, so the order of the assignments below is the order in the export.
 */
#include "features/vision/domain/image_ocr_result.h"

namespace tolvane {

nlohmann::ordered_json ImageOcrLine::toJson() const
{
    // Starting from array() makes an empty polygon come out as [] and not as null. The points (1,
    // 2) and (3, 4) give [{"x":1,"y":2},{"x":3,"y":4}].
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const auto& [x, y] : polygon) {
        points.push_back({{"x", x}, {"y", y}});
    }
    nlohmann::ordered_json json;
    json["text"] = text.toStdString();
    json["confidence"] = confidence;
    json["polygon"] = std::move(points);
    return json;
}

nlohmann::ordered_json ImageOcrResult::toJson() const
{
    // Both lists are converted independently, so their lengths may differ in the output.
    nlohmann::ordered_json lineTexts = nlohmann::ordered_json::array();
    for (const QString& line : lines) {
        lineTexts.push_back(line.toStdString());
    }
    nlohmann::ordered_json details = nlohmann::ordered_json::array();
    for (const ImageOcrLine& line : lineDetails) {
        details.push_back(line.toJson());
    }
    nlohmann::ordered_json json;
    json["text"] = text.toStdString();
    json["totalChars"] = totalChars;
    json["confidence"] = confidence;
    json["processingTimeMs"] = processingTimeMs;
    json["engineName"] = engineName.toStdString();
    json["lines"] = std::move(lineTexts);
    json["lineDetails"] = std::move(details);
    json["imageWidth"] = imageWidth;
    json["imageHeight"] = imageHeight;
    return json;
}

}  // namespace tolvane
