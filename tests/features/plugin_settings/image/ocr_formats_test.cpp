// The figures of the OCR pages as text, the colour bands they pick, the engine ids in each UI
// language and the recognition options as the worker receives them.

#include "features/plugin_settings/data/image/ocr_debug_records.h"
#include "features/plugin_settings/image/ocr_engine_labels.h"
#include "features/plugin_settings/image/ocr_status_formats.h"

#include "features/vision/domain/image_ocr_result.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ocr = brivanta::client::plugins::image_ocr;

TEST(OcrFormats, ProcessingTimeAndFileSize)
{
    // The unit is chosen before rounding. 59999 ms is below a minute, so it stays in seconds and
    // 59.999 rounds up to "60.00s"; one millisecond more gives "1.00min".
    const std::vector<std::pair<std::int64_t, const char*>> times{{0, "0ms"}, {999, "999ms"}, {1000, "1.00s"},
        {59999, "60.00s"}, {60000, "1.00min"}, {90000, "1.50min"}};
    for (const auto& [ms, text] : times) {
        EXPECT_EQ(formatProcessingTime(ms), QString::fromUtf8(text)) << ms;
    }
    // Units are powers of 1024: 1536 / 1024 is 1.5 KB. One byte below a gigabyte still counts as
    // megabytes and rounds to "1024.0 MB".
    const std::vector<std::pair<std::int64_t, const char*>> sizes{{1023, "1023 B"}, {1536, "1.5 KB"},
        {1048576, "1.0 MB"}, {1073741823, "1024.0 MB"}, {1073741824, "1.0 GB"}};
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(formatFileSize(bytes), QString::fromUtf8(text)) << bytes;
    }
}

TEST(OcrFormats, CompactNumbersUptimeAndSuccessRate)
{
    // Steps are powers of 1000 here, and again the unit comes first: 999999 is 999.999 thousand
    // and reads "1000.0K", not "1.0M".
    const std::vector<std::pair<std::int64_t, const char*>> numbers{{999, "999"}, {1000, "1.0K"}, {1500, "1.5K"},
        {999999, "1000.0K"}, {1000000, "1.0M"}, {2500000, "2.5M"}};
    for (const auto& [value, text] : numbers) {
        EXPECT_EQ(compactNumber(value), QString::fromUtf8(text)) << value;
    }
    // Uptime is cut, not rounded, to at most two units. 3599 s is 59 min 59 s and reads "59m";
    // 3700 s is 1 h 1 min 40 s and reads "1h 1m"; 90000 s is one day and 3600 s, so "1d 1h".
    const std::vector<std::pair<std::int64_t, const char*>> uptimes{{59, "59s"}, {61, "1m"}, {3599, "59m"},
        {3700, "1h 1m"}, {86399, "23h 59m"}, {90000, "1d 1h"}};
    for (const auto& [seconds, text] : uptimes) {
        EXPECT_EQ(uptimeText(seconds), QString::fromUtf8(text)) << seconds;
    }
    // With nothing counted there is no ratio to divide, so a plain "0%" without a decimal is
    // given.
    EXPECT_EQ(successRateText(0, 0), QStringLiteral("0%"));
    // The second argument counts failures, not the total: 3 / (3 + 1) is 75%.
    EXPECT_EQ(successRateText(3, 1), QStringLiteral("75.0%"));
}

TEST(OcrFormats, BandsAndBars)
{
    // Ratings from 5 to 7 are a warning, 8 is success and 4 is neutral, so a low rating is not
    // shown as an error.
    EXPECT_EQ(ratingBand(4), StatusBand::neutral);
    EXPECT_EQ(ratingBand(5), StatusBand::warning);
    EXPECT_EQ(ratingBand(7), StatusBand::warning);
    EXPECT_EQ(ratingBand(8), StatusBand::success);
    // Memory has no warning band between the two: 0.8 itself is still good and anything just above
    // it is already an error.
    EXPECT_EQ(memoryBand(0.8), StatusBand::success);
    EXPECT_EQ(memoryBand(0.81), StatusBand::error);
    // A zero maximum gives an empty bar instead of a division by zero, and 5 / 4 = 1.25 is capped
    // at a full bar.
    EXPECT_EQ(barFill(3, 0), 0);
    EXPECT_EQ(barFill(5, 4), 1);
    EXPECT_DOUBLE_EQ(barFill(1, 4), 0.25);
}

TEST(OcrRecords, OptionsAsFirstShownAndEngineNumbers)
{
    // Default options pin what the worker gets when the user changes nothing, so a changed default
    // shows up here.
    const ocr::OcrOptions sent = protocolOptions(OcrRecognitionOptions{});
    EXPECT_EQ(sent.engine_type(), ocr::OCR_ENGINE_TYPE_AUTO);
    EXPECT_TRUE(sent.languages().empty());
    EXPECT_TRUE(sent.detect_orientation() && sent.enable_layout_analysis() && sent.enable_table_recognition()
        && sent.enable_formula_recognition() && sent.return_bounding_boxes());
    EXPECT_FALSE(sent.enable_handwriting_recognition() || sent.return_char_level());
    EXPECT_DOUBLE_EQ(sent.confidence_threshold(), 0.5);
    EXPECT_EQ(sent.timeout_seconds(), 30);
    // The preprocess block must be absent, which the worker can tell apart from one that is
    // present but empty.
    EXPECT_FALSE(sent.has_preprocess());

    OcrRecognitionOptions negative;
    // The timeout passes through unchanged, even when negative; the conversion neither clamps it
    // nor swaps in the default of 30.
    negative.timeoutSeconds = -5;
    negative.engineType = OcrEngineChoice::paddleMobile;
    EXPECT_EQ(protocolOptions(negative).timeout_seconds(), -5);
    EXPECT_EQ(protocolOptions(negative).engine_type(), ocr::OCR_ENGINE_TYPE_PADDLE_OCR_MOBILE);

    // These are the worker's engine numbers. One without a matching choice, such as 5, falls back
    // to automatic.
    EXPECT_EQ(ocrEngineFromValue(0), OcrEngineChoice::automatic);
    EXPECT_EQ(ocrEngineFromValue(10), OcrEngineChoice::paddleServer);
    EXPECT_EQ(ocrEngineFromValue(5), OcrEngineChoice::automatic);
}

TEST(OcrEngineLabels, EachUiLanguageWordsTheEngineIds)
{
    using brivanta::common::Language;
    // An empty id reads the same as "auto", while an unrecognised one is shown inside the unknown
    // wording so that the user still sees it.
    const struct {
        Language language;
        QString id;
        QString label;
    } cases[] = {
        {brivanta::common::LANGUAGE_ZH_CN, QStringLiteral("paddle_server"), QStringLiteral("Paddle 服务器版")},
        {brivanta::common::LANGUAGE_ZH_CN, QStringLiteral("paddle_mobile"), QStringLiteral("Paddle 移动版")},
        {brivanta::common::LANGUAGE_ZH_CN, QStringLiteral("auto"), QStringLiteral("自动")},
        {brivanta::common::LANGUAGE_ZH_CN, QString(), QStringLiteral("自动")},
        {brivanta::common::LANGUAGE_ZH_CN, QStringLiteral("tesseract"), QStringLiteral("未知引擎（tesseract）")},
        {brivanta::common::LANGUAGE_ZH_TW, QStringLiteral("paddle_server"), QStringLiteral("Paddle 伺服器版")},
        {brivanta::common::LANGUAGE_ZH_TW, QStringLiteral("auto"), QStringLiteral("自動")},
        {brivanta::common::LANGUAGE_ZH_TW, QStringLiteral("tesseract"), QStringLiteral("未知引擎（tesseract）")},
        {brivanta::common::LANGUAGE_EN_US, QStringLiteral("paddle_mobile"), QStringLiteral("Paddle mobile")},
        {brivanta::common::LANGUAGE_EN_US, QStringLiteral("auto"), QStringLiteral("Automatic")},
        {brivanta::common::LANGUAGE_EN_US, QStringLiteral("tesseract"), QStringLiteral("Unknown engine (tesseract)")},
    };
    for (const auto& row : cases) {
        // The translation table is global state, so it is set anew for each row before its label
        // is asked for.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(row.language)));
        EXPECT_EQ(ocrEngineLabel(row.id), row.label) << int(row.language) << " " << row.id.toStdString();
    }
    // Every choice the app offers has its own words, none the unknown ones.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    for (OcrEngineChoice engine : {OcrEngineChoice::automatic, OcrEngineChoice::paddleServer, OcrEngineChoice::paddleMobile}) {
        EXPECT_FALSE(ocrEngineLabel(engine).startsWith(QStringLiteral("未知引擎"))) << ocrEngineText(engine).toStdString();
    }
    // Takes the table out again so that the last language does not carry over into later tests in
    // the same process. The checks above are EXPECTs, which do not leave the test early, so a
    // failing label still lets this line run.
    setEffectiveTranslationTable(nullptr);
}

TEST(OcrRecords, ReplyBecomesTheResultModel)
{
    ocr::RecognizeImageResponse reply;
    reply.set_processing_time_ms(1234);
    // Unspecified is what protobuf reports for an engine that was not set; the record has to turn
    // it into the automatic choice, as checked near the end.
    reply.set_engine_used(ocr::OCR_ENGINE_TYPE_UNSPECIFIED);
    ocr::OcrResult* result = reply.mutable_result();
    result->set_full_text("第一行\nsecond");
    auto* line = result->add_lines();
    line->set_line_index(0);
    line->set_text("第一行");
    line->set_confidence(0.92);
    line->set_detected_language("zh");
    auto* table = result->add_tables();
    table->set_row_count(2);
    table->add_rows();
    table->add_rows();

    const OcrResultRecord record = ocrResultFromResponse(reply);
    EXPECT_EQ(record.fullText, QStringLiteral("第一行\nsecond"));
    // Stops the test before lines[0] is read if the line was lost.
    ASSERT_EQ(record.lines.size(), 1);
    EXPECT_EQ(record.lines[0].language, QStringLiteral("zh"));
    EXPECT_DOUBLE_EQ(record.lines[0].confidence, 0.92);
    EXPECT_EQ(record.tables[0].rows, 2);
    // A missing statistics message reads as zeros.
    EXPECT_EQ(record.statistics.totalChars, 0);
    EXPECT_EQ(record.engineType, OcrEngineChoice::automatic);
    EXPECT_EQ(record.processingTimeMs, 1234);
}

TEST(ImageOcrResultJson, KeepsItsKeyOrderAndEmptyLists)
{
    ImageOcrResult result;
    result.text = QStringLiteral("你好");
    result.totalChars = 2;
    result.confidence = 0.5;
    // The second line has no polygon, and the plain "lines" list of the result is never filled.
    // Both must come out as [] and not be dropped from the JSON.
    result.lineDetails = {ImageOcrLine{QStringLiteral("你好"), 0.5, {{1, 2}}}, ImageOcrLine{QStringLiteral("x"), 1, {}}};
    // The dumped text is compared, not a parsed object, so the order of the keys counts as well.
    // Confidences are written as floating point, so the 1 given above appears as 1.0, while the
    // polygon's whole numbers stay as they are.
    EXPECT_EQ(result.toJson().dump(),
        R"({"text":"你好","totalChars":2,"confidence":0.5,"processingTimeMs":0,"engineName":"","lines":[],)"
        R"("lineDetails":[{"text":"你好","confidence":0.5,"polygon":[{"x":1,"y":2}]},{"text":"x","confidence":1.0,"polygon":[]}],)"
        R"("imageWidth":0,"imageHeight":0})");
}

} // namespace
} // namespace tolvane
