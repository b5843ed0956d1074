// Screenshots of the vision plug-in tabs against the sample workers, for a person to look at:
// the OCR Config, Instance and Debug tabs (with one recognised image), the result cards of a
// fuller result open and folded, two of the full pages a result card opens, the text-embedding
// Instance tab and the rerank Debug tab after a run.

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
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

namespace tolvane {
namespace {

using test::receiptItem;

// These tests compare no texts: they fail when a view does not become ready or a picture cannot be
// saved, and the look is left to the viewer. Most go through shoot, which places one view, waits
// for its condition and saves one picture; the result card test does its own placing because it
// needs the same page twice. Sample workers and the Chinese table are set before a view is built,
// and some conditions compare against Chinese labels.
class VisionScreenshotsTest : public test::ImagePluginFixture {
protected:
    VisionScreenshotsTest()
    {
        test::installSampleVisionWorkers(agent.vision);
        // Shown as a Chinese user sees them, not as keys.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    // Clears the table for whatever runs next, before the base destructor drops the container.
    ~VisionScreenshotsTest() override { setEffectiveTranslationTable(nullptr); }

    // Takes a view made with new, which callers leave alone afterwards because the placement ends
    // with this call. The condition runs repeatedly during the wait, so whatever it captures must
    // live until then.
    void shoot(QWidget* view, QSize size, const char* file, const std::function<bool()>& ready)
    {
        test::ThemedPlacement placed(view, theme);
        placed.view()->window()->resize(size);
        // A timeout leaves this function without a picture, but only this function: the calling
        // test goes on to its next view.
        ASSERT_TRUE(test::pumpUntil(ready));
        // Widgets added by the last rebuild show on the next turn of the loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QString::fromLatin1(file)));

    }

    // The same theme as in the English tests, so pictures of the two languages differ by text and
    // not by colours.
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(VisionScreenshotsTest, OcrTabs)
{
    // Both configurations arrive separately, so the picture waits for the engine and the queue
    // values.
    shoot(new ImageConfigTab(*container), {900, 1300}, "ocr_config_tab.png", [&] {
        return container->read(engineConfigProvider).state().config.has_value() && container->read(queueConfigProvider).state().config.has_value();
    });
    auto* instance = new ImageInstanceTab(*container);
    // The badge is compared with its Chinese label, so without the Chinese table this wait would
    // time out.
    shoot(instance, {900, 1400}, "ocr_instance_tab.png",
        [&] { return instance->badge()->text() == QStringLiteral("实时") && container->read(metricsStreamProvider).state().latestMetrics.has_value(); });

    const std::shared_ptr<ImageItem> item = receiptItem();
    auto& batch = container->read(batchRecognitionProvider);
    batch.addImages({item});
    batch.selectImage(0);
    auto* page = new UnifiedRecognitionPage(*container);
    // Started before the page is placed; the replies are handled while shoot pumps the loop.
    page->startRecognition();
    shoot(page, {1300, 900}, "ocr_unified_recognition.png",
        [&] { return !batch.state().isProcessing && item->status == ImageItemStatus::completed; });
}

TEST_F(VisionScreenshotsTest, OcrResultCardsOpenAndFolded)
{
    // Pieces of the texts built below, split around the running number: "第 1 行：商品明细" is made of
    // "第", "行" and "商品明细". When a sample text changes, its pieces here must follow.
    test::allowShownData({QStringLiteral("商品明细"), QStringLiteral("第"), QStringLiteral("行")});
    test::allowShownData({QStringLiteral("包含开票信息"), QStringLiteral("发票号码"), QStringLiteral("合计"), QStringLiteral("商品名称"), QStringLiteral("开票日期"), QStringLiteral("数量与金额"), QStringLiteral("本段为第"), QStringLiteral("段识别文字"), QStringLiteral("较长的段落在卡片中最多显示三行")});
    OcrResultRecord result;
    result.fullText = QStringLiteral("发票号码：20261220\n开票日期 2026-12-20\n合计 ¥128.00");
    for (int i = 0; i < 7; ++i) {
        // Confidence falls by 0.05 a line, from 0.98 to 0.68 for the seventh, which are the two
        // bounds repeated in the statistics.
        result.lines.append({i, QStringLiteral("第 %1 行：商品明细").arg(i + 1), 0.98 - 0.05 * i, QStringLiteral("zh")});
    }
    for (int i = 0; i < 4; ++i) {
        // The number is filled in first and the whole sentence is then doubled, which makes a
        // paragraph long enough to show how the card cuts it. Only the first paragraph is a title.
        result.paragraphs.append({i, QStringLiteral("本段为第 %1 段识别文字，包含开票信息、商品名称、数量与金额，较长的段落在卡片中最多显示三行。").arg(i + 1).repeated(2),
            0.9, i == 0 ? QStringLiteral("title") : QStringLiteral("text")});
    }
    result.tables = {{0, QStringLiteral("商品明细"), 4, 3, 4}};
    // The second formula leaves its third value empty and its flag false, so both forms appear in
    // one picture.
    result.formulas = {{0, QStringLiteral("E = mc^2"), QStringLiteral("E=mc2"), 0.93, true}, {1, QStringLiteral("\\sum_{i=1}^{n} x_i"), {}, 0.81, false}};
    // Typed by hand, not computed: 7, 4, 1 and 2 must be kept equal to the sizes of the lists
    // above.
    result.statistics = {96, 7, 4, 1, 2, 0.8312, 0.68, 0.98, {QStringLiteral("zh"), QStringLiteral("en")}};
    result.engineType = OcrEngineChoice::paddleServer;
    result.processingTimeMs = 1240;
    const std::shared_ptr<ImageItem> item = receiptItem();
    item->status = ImageItemStatus::completed;
    item->result = result;
    item->processingTimeMs = result.processingTimeMs;
    auto& batch = container->read(batchRecognitionProvider);
    batch.addImages({item});
    batch.selectImage(0);

    auto* page = new UnifiedRecognitionPage(*container);
    // Kept in this scope so that the page stays placed for both pictures.
    test::ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1300, 1900);
    // Waits for exactly six cards, so the loop further down folds a complete set.
    ASSERT_TRUE(test::pumpUntil([&] { return page->findChildren<ExpandableResultCard*>().size() == 6; }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("ocr_result_cards_open.png")));

    for (ExpandableResultCard* card : page->findChildren<ExpandableResultCard*>()) {
        // This flips the state instead of setting it, so the folded picture relies on the cards
        // starting open.
        card->toggle();
    }
    // Folded cards need less height, so the window shrinks from 1900 to 1000 before the second
    // picture.
    placed.view()->window()->resize(1300, 1000);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("ocr_result_cards_folded.png")));
}

TEST_F(VisionScreenshotsTest, OcrResultDetailPages)
{
    test::allowShownData({QStringLiteral("备注")});
    test::allowShownData({QStringLiteral("发票号码"), QStringLiteral("开票日期")});
    OcrResultRecord result;
    result.statistics = {86, 4, 2, 1, 1, 0.9412, 0.71, 0.99, {QStringLiteral("zh"), QStringLiteral("en")}};
    result.engineType = OcrEngineChoice::paddleServer;
    result.processingTimeMs = 1240;
    // The confidences 0.98, 0.86, 0.74 and 0.52 spread over a wide range, and the third line has
    // no language, which shows how a row looks without one.
    result.lines = {{0, QStringLiteral("发票号码：20261220"), 0.98, QStringLiteral("zh")}, {1, QStringLiteral("Total: 128.00"), 0.86, QStringLiteral("en")},
        {2, QStringLiteral("开票日期 2026-12-20"), 0.74, {}}, {3, QStringLiteral("备注"), 0.52, QStringLiteral("zh")}};
    shoot(new StatsDetailPage(result), {900, 900}, "ocr_stats_detail_page.png", [] { return true; });
    shoot(new LinesDetailPage(result.lines), {900, 700}, "ocr_lines_detail_page.png", [] { return true; });
}

TEST_F(VisionScreenshotsTest, TextEmbeddingInstanceTab)
{
    auto* tab = new PolledInstanceTab(*container, textEmbeddingInstanceKind());
    // The picture waits for the tab to report its connection, so it does not catch the state
    // before the first answer.
    shoot(tab, {900, 1100}, "text_embedding_instance_tab.png", [&] { return tab->connected(); });
}

TEST_F(VisionScreenshotsTest, RerankDebugTab)
{
    auto* tab = new RerankDebugTab(*container);
    // Clicking the button takes the path a user takes, with the input the tab starts with.
    tab->runButton()->click();
    // Both parts are needed: the run has ended and its latency label exists, so the picture holds
    // results and not an idle tab.
    shoot(tab, {900, 1300}, "rerank_debug_tab.png",
        [&] { return !tab->isRunning() && tab->findChild<QLabel*>(QStringLiteral("rerank_latency")) != nullptr; });
}

} // namespace
} // namespace tolvane
