#include "features/plugin_settings/data/image/ocr_debug_records.h"

namespace tolvane {

namespace ocr = brivanta::client::plugins::image_ocr;

int ocrEngineNumber(OcrEngineChoice engine)
{
    switch (engine) {
    case OcrEngineChoice::paddleServer:
        return ocr::OCR_ENGINE_TYPE_PADDLE_OCR;
    case OcrEngineChoice::paddleMobile:
        return ocr::OCR_ENGINE_TYPE_PADDLE_OCR_MOBILE;
    case OcrEngineChoice::automatic:
        break;
    }
    return ocr::OCR_ENGINE_TYPE_AUTO;
}

OcrEngineChoice ocrEngineFromValue(int number)
{
    for (OcrEngineChoice choice : {OcrEngineChoice::automatic, OcrEngineChoice::paddleServer, OcrEngineChoice::paddleMobile}) {
        if (ocrEngineNumber(choice) == number) {
            return choice;
        }
    }
    return OcrEngineChoice::automatic;
}

QString ocrEngineText(OcrEngineChoice engine)
{
    switch (engine) {
    case OcrEngineChoice::paddleServer:
        return QStringLiteral("paddle_server");
    case OcrEngineChoice::paddleMobile:
        return QStringLiteral("paddle_mobile");
    case OcrEngineChoice::automatic:
        break;
    }
    return QStringLiteral("auto");
}

ocr::OcrOptions protocolOptions(const OcrRecognitionOptions& options)
{
    ocr::OcrOptions message;
    const int number = ocrEngineNumber(options.engineType);
    message.set_engine_type(ocr::OcrEngineType_IsValid(number) ? ocr::OcrEngineType(number) : ocr::OCR_ENGINE_TYPE_AUTO);
    message.set_languages(options.languages.toStdString());
    message.set_detect_orientation(options.detectOrientation);
    message.set_enable_layout_analysis(options.enableLayoutAnalysis);
    message.set_enable_table_recognition(options.enableTableRecognition);
    message.set_enable_formula_recognition(options.enableFormulaRecognition);
    message.set_enable_handwriting_recognition(options.enableHandwritingRecognition);
    message.set_confidence_threshold(options.confidenceThreshold);
    message.set_return_bounding_boxes(options.returnBoundingBoxes);
    message.set_return_char_level(options.returnCharLevel);
    message.set_timeout_seconds(options.timeoutSeconds);
    return message;
}

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

OcrResultRecord convert(const ocr::OcrResult& result, int engineUsed, std::int64_t processingTimeMs)
{
    OcrResultRecord record;
    record.fullText = text(result.full_text());
    for (const auto& line : result.lines()) {
        record.lines.append({line.line_index(), text(line.text()), line.confidence(), text(line.detected_language())});
    }
    for (const auto& paragraph : result.paragraphs()) {
        record.paragraphs.append(
            {paragraph.paragraph_index(), text(paragraph.text()), paragraph.confidence(), text(paragraph.paragraph_type())});
    }
    for (const auto& table : result.tables()) {
        record.tables.append({table.table_index(), text(table.caption()), table.row_count(), table.col_count(), table.rows_size()});
    }
    for (const auto& formula : result.formulas()) {
        record.formulas.append({formula.formula_index(), text(formula.latex()), text(formula.plain_text()),
            formula.confidence(), formula.is_inline()});
    }
    const ocr::OcrStatistics& stats = result.statistics();
    record.statistics = {stats.total_chars(), stats.total_lines(), stats.total_paragraphs(), stats.total_tables(),
        stats.total_formulas(), stats.avg_confidence(), stats.min_confidence(), stats.max_confidence(), {}};
    for (const std::string& language : stats.detected_languages()) {
        record.statistics.detectedLanguages << text(language);
    }
    record.engineType = ocrEngineFromValue(engineUsed);
    record.processingTimeMs = processingTimeMs;
    return record;
}

} // namespace

OcrResultRecord ocrResultFromResponse(const ocr::RecognizeImageResponse& reply)
{
    return convert(reply.result(), reply.engine_used(), reply.processing_time_ms());
}

OcrResultRecord ocrResultFromBatchEntry(const ocr::ImageOcrResult& entry)
{
    return convert(entry.result(), entry.engine_used(), entry.processing_time_ms());
}

QString formatProcessingTime(std::int64_t milliseconds)
{
    if (milliseconds < 1000) {
        return QString::number(milliseconds) + QStringLiteral("ms");
    }
    if (milliseconds >= 60000) {
        return QString::number(double(milliseconds) / 60000.0, 'f', 2) + QStringLiteral("min");
    }
    return QString::number(double(milliseconds) / 1000.0, 'f', 2) + QStringLiteral("s");
}

QString formatFileSize(std::int64_t bytes)
{
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1048576) {
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    }
    if (bytes >= 1073741824) {
        return QString::number(double(bytes) / 1073741824.0, 'f', 1) + QStringLiteral(" GB");
    }
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

} // namespace tolvane
