// The image OCR page with a result, placed as the app places it, in the simplified Chinese texts
// the app ships (no English default and no raw key may show).

#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"

#include "tests/features/image_tools/ocr_page/ocr_agent.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "tests/features/ocr/model/scripted_builtin_models.h"

#include "features/ocr/state/ocr_model_preparation_providers.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// Looks texts up in the shipped zh_CN assets. A key that is missing there gives the caller's
// fallback, or else the key itself, so a gap in the translation stays visible on the page instead
// of turning blank.
class ShippedChinese : public TranslationTable {
public:
    ShippedChinese()
    {
        const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
        for (const QString& path : translationAssetsOfTag(assets, u"zh_CN"_s)) {
            // An asset that cannot be loaded is passed over, and its texts then show as fallbacks
            // or keys.
            if (const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path)) {
                // All files of the language go into one table. When two files hold the same key,
                // the one read later replaces the earlier text.
                texts_.insert(*table);
            }
        }
    }
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        // Arguments are filled in after the lookup, so the placeholders of a fallback are replaced
        // in the same way as those of a translation.
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

TEST(ImageOcrScreenshotTest, AResultInChinese)
{
    // These words belong to the receipt drawn below and to the reply of the agent. They are data
    // and do not pass through the translation table.
    test::allowShownData({QStringLiteral("合计"), QStringLiteral("咖啡"), QStringLiteral("收据"), QStringLiteral("杯")});
    // Set before the page is built, so that texts fetched during construction are Chinese too.
    setEffectiveTranslationTable(std::make_shared<ShippedChinese>());
    {
        OcrAgent agent;
        auto models = std::make_shared<ScriptedBuiltinModels>();
        // The model card asks for the installed models when it appears. This prepared listing lets
        // its check finish, which the test waits for further down.
        models->listings.push_back(QList<BuiltinModel>{ocrModel(false)});
        ProviderContainer scope{{imageOcrServiceProvider.overrideWithValue(std::make_shared<ImageOcrService>(agent.channels)),
                                 ocrModelServiceProvider.overrideWithValue(models)}};
        QTemporaryDir dir;
        const QString photo = dir.filePath(u"receipt.png"_s);
        QImage picture(480, 320, QImage::Format_RGB32);
        picture.fill(QColor(0xF5, 0xF5, 0xF0));
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(28);
        painter.setFont(font);
        painter.drawText(QRect(20, 40, 440, 240), Qt::AlignLeft, u"收据 No. 2026-1219\n咖啡 2 杯  ¥36.00\n合计  ¥36.00"_s);
        // The painter has to let go of the image before it is saved, because drawing is complete
        // only once painting has ended.
        painter.end();
        picture.save(photo, "PNG");

        brivanta::facade::image::OCRRecognizeResponse reply;
        reply.set_full_text("收据 No. 2026-1219\n咖啡 2 杯  ¥36.00\n合计  ¥36.00");
        reply.set_total_chars(38);
        reply.set_avg_confidence(0.93);
        reply.set_processing_time_ms(412);
        // Queued before the run starts, so the agent has its answer ready when the request
        // arrives.
        agent.ocr.recognize.pushSuccess(reply);

        AppFeedbackNotifier feedback;
        auto* page = new ImageOCRPage(scope, feedback, std::make_shared<ScriptedPicker>(), [] {});
        ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed.view()->window()->resize(1400, 900);
        QCoreApplication::processEvents();
        tolvane::testing::waitForTask(page->selectFile(photo));
        ASSERT_TRUE(page->startRun());
        ASSERT_TRUE(pumpUntil([&] { return page->run().status().isOver(); }));
        // The recognition, the model check and the loading of the image end independently of each
        // other. Each gets its own wait, since otherwise the picture could catch the page in a
        // state between them. The literal here is the shipped text of the checking phase and has
        // to follow it if it changes.
        ASSERT_TRUE(pumpUntil([&] { return page->findChild<QLabel*>(u"ocr_model_phase"_s)->text() != u"正在检查内置 OCR 模型…"_s; }));
        ASSERT_TRUE(pumpUntil([&] { return page->findChild<QWidget*>(u"image_ocr_image_name"_s) != nullptr; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(page->findChild<QLabel*>(u"image_ocr_elapsed"_s)->text(), u"耗时 412ms"_s);
        EXPECT_TRUE(saveTestScreenshot(placed.frame(), u"image_ocr_zh.png"_s));
        // The agent is a local of this block, so its calls are drained before the block destroys
        // it.
        drainCalls(agent.server, agent.channels.channel);
    }
    // The table goes away after the block has ended, when the page no longer exists and cannot be
    // asked to translate anything.
    setEffectiveTranslationTable(nullptr);
}

}  // namespace
}  // namespace tolvane::test
