// The vision plug-in tabs in English against the sample workers: the OCR Config, Instance and
// Debug tabs (with one recognised image), the result cards and two of the full pages they open,
// the text-embedding Instance tab and the rerank Debug tab after a run show no Chinese text but
// what the sample workers report. Saves a screenshot of each.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"
#include "tests/features/plugin_settings/image/receipt_item.h"

#include "features/plugin_settings/state/image/batch_recognition_notifier.h"
#include "features/plugin_settings/image/image_config_tab.h"
#include "features/plugin_settings/embedding/embedding_instance_kind.h"
#include "features/plugin_settings/image/image_instance_tab.h"
#include "features/plugin_settings/image/ocr_detail_pages.h"
#include "features/plugin_settings/state/image/metrics_stream_notifier.h"
#include "features/plugin_settings/state/image/ocr_config_notifier.h"
#include "features/plugin_settings/image/unified_recognition_page.h"
#include "features/plugin_settings/rerank/rerank_debug_tab.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/expandable_result_card.h"
#include "testing/fake_plugin_workers/sample_vision_workers.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace tolvane {
namespace {

using test::receiptItem;

// Each test makes a view with new on the fixture's container and passes it to chineseShown with a
// readiness condition. The view and the condition read the same providers, so the condition
// becomes true from the state the view itself shows. The helper lays the view out, pumps the event
// loop, saves the picture and hands back the offending texts, so an empty string is the passing
// result. Sample workers and the English table are in place before a test body builds its view.
class VisionEnglishTest : public test::ImagePluginFixture {
protected:
    VisionEnglishTest()
    {
        test::installSampleVisionWorkers(agent.vision);
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    }
    // The table is not held by this object and would outlast the test, so it is cleared here; code
    // that expects bare keys depends on that. This body runs before the base destructor drops the
    // container.
    ~VisionEnglishTest() override { setEffectiveTranslationTable(nullptr); }

    // Places the view, waits until it is ready and returns the Chinese texts it shows.
    std::string chineseShown(QWidget* view, QSize size, const char* file, const std::function<bool()>& ready)
    {
        // The placement is a local and ends when this function returns, so the tests do not touch
        // the view after the call.
        test::ThemedPlacement placed(view, theme);
        placed.view()->window()->resize(size);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a timeout the picture is still saved and the texts are still
        // collected.
        EXPECT_TRUE(test::pumpUntil(ready)) << file;
        // Widgets added by the last rebuild show on the next turn of the loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QString::fromLatin1(file)));
        // What the sample workers report (status messages, engine descriptions, recognised text)
        // is shown as it came.
        static const QStringList samples{QStringLiteral("高精度中英文识别，适合文档与截图"), QStringLiteral("Tolvane 图片文字识别"),
            QStringLiteral("第二行示例文本"), QStringLiteral("模型未下载"), QStringLiteral("就绪")};
        QStringList chinese;
        for (const QString& shown : test::chineseTextsShown(view)) {
            // Samples are cut from a copy, so a failure lists the whole text. "就绪" alone leaves
            // nothing and passes, while "状态：就绪" leaves "状态：" and is reported in full.
            QString ours = shown;
            for (const QString& sample : samples) {
                ours.remove(sample);
            }
            // The range covers the common ideographs only. Full-width punctuation such as "：" lies
            // outside it, so a text reduced to punctuation passes.
            if (ours.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")))) {
                chinese << shown;
            }
        }
        return chinese.join(QStringLiteral(" | ")).toStdString();
    }

    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(VisionEnglishTest, OcrTabsShowNoChineseText)
{
    EXPECT_EQ(chineseShown(new ImageConfigTab(*container), {900, 1300}, "ocr_config_tab_en.png", [&] {
        return container->read(engineConfigProvider).state().config.has_value()
            && container->read(queueConfigProvider).state().config.has_value();
    }), "");
    auto* instance = new ImageInstanceTab(*container);
    EXPECT_EQ(chineseShown(instance, {900, 1400}, "ocr_instance_tab_en.png", [&] {
        // "Live" is the English label, so this wait also depends on the table loaded in the
        // constructor; under the Chinese one the badge reads "实时".
        return instance->badge()->text() == QStringLiteral("Live")
            && container->read(metricsStreamProvider).state().latestMetrics.has_value();
    }), "");

    const std::shared_ptr<ImageItem> item = receiptItem();
    auto& batch = container->read(batchRecognitionProvider);
    batch.addImages({item});
    // Index 0 is the item just added, since the container is new for this test.
    batch.selectImage(0);
    auto* page = new UnifiedRecognitionPage(*container);
    page->startRecognition();
    // The run goes on while the helper pumps the loop. The test shares the item with the batch, so
    // it sees the status change; an item that ends in another state runs into the timeout.
    EXPECT_EQ(chineseShown(page, {1300, 900}, "ocr_unified_recognition_en.png",
                  [&] { return !batch.state().isProcessing && item->status == ImageItemStatus::completed; }),
        "");
}

TEST_F(VisionEnglishTest, ResultCardsAndDetailPagesShowNoChineseText)
{
    OcrResultRecord result;
    result.fullText = QStringLiteral("Invoice 20261220\nDate 2026-12-20\nTotal 128.00");
    for (int i = 0; i < 3; ++i) {
        // The confidences are 0.98, 0.78 and 0.58; the statistics below carry the same 0.58 and
        // 0.98, and the counts 3, 1, 1, 1 match the lists.
        result.lines.append({i, QStringLiteral("Line %1: item").arg(i + 1), 0.98 - 0.2 * i, QStringLiteral("en")});
    }
    result.paragraphs = {{0, QStringLiteral("Invoice"), 0.9, QStringLiteral("title")}};
    result.tables = {{0, QStringLiteral("Items"), 4, 3, 4}};
    result.formulas = {{0, QStringLiteral("E = mc^2"), QStringLiteral("E=mc2"), 0.93, true}};
    result.statistics = {96, 3, 1, 1, 1, 0.8312, 0.58, 0.98, {QStringLiteral("en")}};
    result.engineType = OcrEngineChoice::paddleServer;
    result.processingTimeMs = 1240;
    const std::shared_ptr<ImageItem> item = receiptItem();
    // The item is finished by hand before the batch gets it, so the page shows a result without a
    // recognition run.
    item->status = ImageItemStatus::completed;
    item->result = result;
    item->processingTimeMs = result.processingTimeMs;
    auto& batch = container->read(batchRecognitionProvider);
    batch.addImages({item});
    batch.selectImage(0);
    auto* page = new UnifiedRecognitionPage(*container);
    // The count must be exact: a result that yields more or fewer than six cards times out.
    EXPECT_EQ(chineseShown(page, {1300, 1900}, "ocr_result_cards_en.png",
                  [&] { return page->findChildren<ExpandableResultCard*>().size() == 6; }),
        "");
    // The detail pages get their data through the constructor, so there is nothing to wait for.
    EXPECT_EQ(chineseShown(new StatsDetailPage(result), {900, 900}, "ocr_stats_detail_page_en.png", [] { return true; }), "");
    EXPECT_EQ(chineseShown(new LinesDetailPage(result.lines), {900, 700}, "ocr_lines_detail_page_en.png", [] { return true; }), "");
}

TEST_F(VisionEnglishTest, EmbeddingInstanceAndRerankDebugShowNoChineseText)
{
    auto* instance = new PolledInstanceTab(*container, textEmbeddingInstanceKind());
    EXPECT_EQ(chineseShown(instance, {900, 1100}, "text_embedding_instance_tab_en.png", [&] { return instance->connected(); }), "");
    auto* rerank = new RerankDebugTab(*container);
    rerank->runButton()->click();
    // The latency label is required as well, because not running could also mean not yet started.
    // It is found by object name, which must stay the same in the tab.
    EXPECT_EQ(chineseShown(rerank, {900, 1300}, "rerank_debug_tab_en.png", [&] {
        return !rerank->isRunning() && rerank->findChild<QLabel*>(QStringLiteral("rerank_latency")) != nullptr;
    }), "");
}

} // namespace
} // namespace tolvane
