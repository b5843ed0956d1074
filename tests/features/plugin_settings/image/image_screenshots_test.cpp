// Screenshots of the vision plug-in tabs against the sample workers, for a person to look at:
// the OCR Config, Instance and Debug tabs (with one recognised image), two of the full pages a
// result card opens, the text-embedding Instance tab and the rerank Debug tab after a run.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/image/batch_recognition_notifier.h"
#include "features/plugin_settings/image/image_config_tab.h"
#include "features/plugin_settings/embedding/embedding_instance_kind.h"
#include "features/plugin_settings/image/image_instance_tab.h"
#include "features/plugin_settings/image/ocr_detail_pages.h"
#include "features/plugin_settings/image/metrics_stream_notifier.h"
#include "features/plugin_settings/image/ocr_config_notifier.h"
#include "features/plugin_settings/image/unified_recognition_page.h"
#include "features/plugin_settings/rerank/rerank_debug_tab.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "testing/fake_plugin_workers/sample_vision_workers.h"
#include "testing/themed_placement/themed_placement.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

namespace tolvane {
namespace {

class VisionScreenshotsTest : public test::ImagePluginFixture {
protected:
    VisionScreenshotsTest()
    {
        test::installSampleVisionWorkers(agent.vision);
        // Shown as a Chinese user sees them, not as keys.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    ~VisionScreenshotsTest() override { setEffectiveTranslationTable(nullptr); }

    void shoot(QWidget* view, QSize size, const char* file, const std::function<bool()>& ready)
    {
        test::ThemedPlacement placed(view, theme);
        placed.view()->window()->resize(size);
        ASSERT_TRUE(test::pumpUntil(ready));
        // Widgets added by the last rebuild show on the next turn of the loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QString::fromLatin1(file)));

    }

    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(VisionScreenshotsTest, OcrTabs)
{
    shoot(new ImageConfigTab(*container), {900, 1300}, "ocr_config_tab.png", [&] {
        return container->read(engineConfigProvider).state().config.has_value() && container->read(queueConfigProvider).state().config.has_value();
    });
    auto* instance = new ImageInstanceTab(*container);
    shoot(instance, {900, 1400}, "ocr_instance_tab.png",
        [&] { return instance->badge()->text() == QStringLiteral("实时") && container->read(metricsStreamProvider).state().latestMetrics.has_value(); });

    QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto item = std::make_shared<ImageItem>();
    item->id = QStringLiteral("demo_0");
    item->name = QStringLiteral("receipt.png");
    item->path = QStringLiteral("/tmp/receipt.png");
    item->bytes = png;
    auto& batch = container->read(batchRecognitionProvider);
    batch.addImages({item});
    batch.selectImage(0);
    auto* page = new UnifiedRecognitionPage(*container);
    page->startRecognition();
    shoot(page, {1300, 900}, "ocr_unified_recognition.png",
        [&] { return !batch.state().isProcessing && item->status == ImageItemStatus::completed; });
}

TEST_F(VisionScreenshotsTest, OcrResultDetailPages)
{
    OcrResultRecord result;
    result.statistics = {86, 4, 2, 1, 1, 0.9412, 0.71, 0.99, {QStringLiteral("zh"), QStringLiteral("en")}};
    result.engineType = OcrEngineChoice::paddleServer;
    result.processingTimeMs = 1240;
    result.lines = {{0, QStringLiteral("发票号码：20261220"), 0.98, QStringLiteral("zh")}, {1, QStringLiteral("Total: 128.00"), 0.86, QStringLiteral("en")},
        {2, QStringLiteral("开票日期 2026-12-20"), 0.74, {}}, {3, QStringLiteral("备注"), 0.52, QStringLiteral("zh")}};
    shoot(new StatsDetailPage(result), {900, 900}, "ocr_stats_detail_page.png", [] { return true; });
    shoot(new LinesDetailPage(result.lines), {900, 700}, "ocr_lines_detail_page.png", [] { return true; });
}

TEST_F(VisionScreenshotsTest, TextEmbeddingInstanceTab)
{
    auto* tab = new PolledInstanceTab(*container, textEmbeddingInstanceKind());
    shoot(tab, {900, 1100}, "text_embedding_instance_tab.png", [&] { return tab->connected(); });
}

TEST_F(VisionScreenshotsTest, RerankDebugTab)
{
    auto* tab = new RerankDebugTab(*container);
    tab->runButton()->click();
    shoot(tab, {900, 1300}, "rerank_debug_tab.png",
        [&] { return !tab->isRunning() && tab->findChild<QLabel*>(QStringLiteral("rerank_latency")) != nullptr; });
}

} // namespace
} // namespace tolvane
