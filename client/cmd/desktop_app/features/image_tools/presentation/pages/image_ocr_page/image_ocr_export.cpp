/*
 * Free functions without shared state that turn a recognition into export content, pick the target
 * folder and count text lines.
 */
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_export.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tolvane {

QString formatImageOcrExportContent(const QString& format, const QString& text, const std::optional<ImageOcrResult>& result)
{
    if (format != QLatin1String("json")) {
        return text;
    }
    // Ordered, so the keys stay as inserted, "text" before "totalChars"; that size counts UTF-16
    // units, so a character outside the BMP adds 2.
    nlohmann::ordered_json json;
    if (result) {
        json = result->toJson();
    } else {
        json["text"] = text.toStdString();
        json["totalChars"] = text.size();
    }
    return QString::fromStdString(json.dump(2));
}

QString imageOcrOutputDirectory(const QString& customFolder, const QString& imagePath, const QString& location)
{
    if (location == QLatin1String("same")) {
        return QFileInfo(imagePath).absolutePath();
    }
    return customFolder;
}

int countImageOcrLines(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return 0;
    }
    int count = 0;
    // Blank lines inside the text are skipped: "a\r\n\r\nb" splits into three parts and counts 2.
    for (const QString& line : trimmed.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        count += line.trimmed().isEmpty() ? 0 : 1;
    }
    return count;
}

}  // namespace tolvane
