#pragma once

// The OCR debug tab's own records: the recognition options it edits, the engine choice, and the
// result model its cards show (plain copies of what the worker answered, confidences kept as
// fractions). Distinct from the protocol messages of the same names.
//
//   const OcrResult shown = ocrResultFromResponse(reply);
//   request.mutable_options()->CopyFrom(protocolOptions(state.uiOptions));

#include "brivanta/client/plugins/image_ocr/image_ocr_batch.pb.h"
#include "brivanta/client/plugins/image_ocr/image_ocr_service.pb.h"

#include "core/widgets/feature_views/image_item_status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tolvane {

enum class OcrEngineChoice { automatic, paddleServer, paddleMobile };

int ocrEngineNumber(OcrEngineChoice engine);
// The first choice with that protocol number; `automatic` for any other (0 included).
OcrEngineChoice ocrEngineFromValue(int number);
// The engine's id ("auto", "paddle_server", "paddle_mobile"); ocrEngineLabel words it for the UI.
QString ocrEngineText(OcrEngineChoice engine);

struct OcrRecognitionOptions {
    OcrEngineChoice engineType = OcrEngineChoice::automatic;
    QString languages; // no control edits it
    bool detectOrientation = true;
    bool enableLayoutAnalysis = true;
    bool enableTableRecognition = true;
    bool enableFormulaRecognition = true;
    bool enableHandwritingRecognition = false;
    double confidenceThreshold = 0.5;
    bool returnBoundingBoxes = true;
    bool returnCharLevel = false;
    int timeoutSeconds = 30;

    bool operator==(const OcrRecognitionOptions&) const = default;
};

brivanta::client::plugins::image_ocr::OcrOptions protocolOptions(const OcrRecognitionOptions& options);

struct OcrLineRecord {
    int index = 0;
    QString text;
    double confidence = 0;
    QString language;
};

struct OcrParagraphRecord {
    int index = 0;
    QString text;
    double confidence = 0;
    QString type;
};

struct OcrTableRecord {
    int index = 0;
    QString caption;
    int rowCount = 0;
    int colCount = 0;
    int rows = 0; // only the number of rows is shown
};

struct OcrFormulaRecord {
    int index = 0;
    QString latex;
    QString text;
    double confidence = 0;
    bool isInline = false;
};

struct OcrStatisticsRecord {
    int totalChars = 0;
    int totalLines = 0;
    int totalParagraphs = 0;
    int totalTables = 0;
    int totalFormulas = 0;
    double avgConfidence = 0;
    double minConfidence = 0;
    double maxConfidence = 0;
    QStringList detectedLanguages;
};

struct OcrResultRecord {
    QString fullText;
    QList<OcrLineRecord> lines;
    QList<OcrParagraphRecord> paragraphs;
    QList<OcrTableRecord> tables;
    QList<OcrFormulaRecord> formulas;
    OcrStatisticsRecord statistics;
    OcrEngineChoice engineType = OcrEngineChoice::automatic;
    std::int64_t processingTimeMs = 0;
};

OcrResultRecord ocrResultFromResponse(const brivanta::client::plugins::image_ocr::RecognizeImageResponse& reply);
OcrResultRecord ocrResultFromBatchEntry(const brivanta::client::plugins::image_ocr::ImageOcrResult& entry);

// One gathered image. Items are shared and changed in place by a run; the state republishes the
// list so screens redraw.
struct ImageItem {
    QString id;
    QString name;
    QString path;
    QByteArray bytes;
    ImageItemStatus status = ImageItemStatus::pending;
    std::optional<OcrResultRecord> result;
    std::optional<QString> error;
    std::optional<std::int64_t> processingTimeMs;
};

// "999ms", "1.00s", "1.00min".
QString formatProcessingTime(std::int64_t milliseconds);
// "1023 B", "1.5 KB", "1.0 MB", "1.0 GB".
QString formatFileSize(std::int64_t bytes);

} // namespace tolvane
