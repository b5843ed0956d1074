// The analysis console's tabs in English against the scripted worker: no Chinese text on the
// model, instance, debug and config tabs, and a language switch while a tab is open redraws it in
// the new language, both ways (also the detection result written from a reply); with English
// screenshots.

#include "tests/features/analysis_console/analysis_console_fixture.h"

#include "features/analysis_console/presentation/config/config_card_builders.h"
#include "features/analysis_console/presentation/config/config_tab_page.h"
#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/debug_tab_page.h"
#include "features/analysis_console/presentation/debug/language_detection_card.h"
#include "features/analysis_console/presentation/instance/instance_management_tab_page.h"
#include "features/analysis_console/presentation/model/model_management_tab_page.h"

#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/fake_analysis/sample_analysis_worker.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QEvent>

#include <functional>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

// Language names as the worker reports them, shown as they came in every language.
constexpr const char* kWorkerTexts[] = {"中文", "✓ 中文", "⬇ 日本語"};

QString chineseTextsIn(const QWidget* view)
{
    QStringList texts = test::chineseTextsShown(view);
    for (const char* reported : kWorkerTexts)
        texts.removeAll(QString::fromUtf8(reported));
    return texts.join(QStringLiteral(" | "));
}

class AnalysisConsoleEnglishTest : public test::AnalysisConsoleFixture {
protected:
    AnalysisConsoleEnglishTest() { test::installSampleAnalysisWorker(agent.worker); }
    ~AnalysisConsoleEnglishTest() override
    {
        placed.reset();
        setEffectiveTranslationTable(nullptr);
    }

    void useLanguage(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
    }
    // As the app does on a switch: every handed-out text looked up again, then the views that
    // compose their texts rebuilt.
    void switchTo(brivanta::common::Language language)
    {
        useLanguage(language);
        retranslateWidgets(QApplication::allWidgets());
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : placed->view()->findChildren<QWidget*>())
            QCoreApplication::sendEvent(widget, &change);
        QCoreApplication::processEvents();
    }
    bool shows(const QString& text) const { return test::textsShown(placed->view()).contains(text); }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(AnalysisConsoleEnglishTest, EveryTabShowsNoChineseText)
{
    useLanguage(brivanta::common::LANGUAGE_EN_US);
    const struct {
        const char* name;
        std::function<QWidget*(ProviderContainer&)> make;
        const char* seen;  // an English text the filled tab shows
        QSize size;
    } tabs[] = {
        {"model", [](ProviderContainer& scope) { return new ModelManagementTab(scope); }, "SpaCy models", {1000, 1400}},
        {"instance", [](ProviderContainer& scope) { return new InstanceManagementTab(scope); }, "Service metrics",
            {1000, 1200}},
        {"debug", [](ProviderContainer& scope) { return new DebugTab(scope); }, "✂️ Chunk split debugging", {1000, 2200}},
        {"config", [](ProviderContainer& scope) { return new ConfigTab(scope); }, "General", {1000, 3600}},
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.name);
        placed = std::make_unique<test::ThemedPlacement>(tab.make(*container), theme);
        placed->view()->window()->resize(tab.size);
        ASSERT_TRUE(test::pumpUntil([&] { return shows(QString::fromUtf8(tab.seen)); }));
        // The config fields count only once shown.
        for (ConfigCardBase* card : placed->view()->findChildren<ConfigCardBase*>())
            card->setExpanded(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(chineseTextsIn(placed->view()).toStdString(), "");
        EXPECT_TRUE(test::saveTestScreenshot(placed->frame(),
            QStringLiteral("analysis_console_en_%1.png").arg(QString::fromLatin1(tab.name))));
        placed.reset();
    }
}

// The config cards are built once; a switch sets their titles, labels and help lines again.
TEST_F(AnalysisConsoleEnglishTest, ALanguageSwitchRedrawsTheOpenConfigTab)
{
    useLanguage(brivanta::common::LANGUAGE_EN_US);
    placed = std::make_unique<test::ThemedPlacement>(new ConfigTab(*container), theme);
    placed->view()->window()->resize(1000, 2600);
    // The cards show once the event loop has run after they were built.
    ASSERT_TRUE(test::pumpUntil([&] { return shows(QStringLiteral("General")); }));
    EXPECT_TRUE(shows(QStringLiteral("Tokenization")));

    switchTo(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_TRUE(shows(QStringLiteral("通用配置")));
    EXPECT_TRUE(shows(QStringLiteral("分词配置")));
    EXPECT_FALSE(shows(QStringLiteral("General")));

    switchTo(brivanta::common::LANGUAGE_EN_US);
    EXPECT_TRUE(shows(QStringLiteral("General")));
    EXPECT_EQ(chineseTextsIn(placed->view()).toStdString(), "");
}

// The language detection result is written from the reply in parts; a switch writes it again.
TEST_F(AnalysisConsoleEnglishTest, ALanguageSwitchRewritesTheShownDetectionResult)
{
    useLanguage(brivanta::common::LANGUAGE_EN_US);
    auto* tab = new DebugTab(*container);
    placed = std::make_unique<test::ThemedPlacement>(tab, theme);
    placed->view()->window()->resize(1000, 2200);
    tab->languageCard()->input()->setText(QStringLiteral("hello world"));
    tab->languageCard()->run();
    ASSERT_TRUE(test::pumpUntil([&] { return tab->languageCard()->result().has_value(); }));
    EXPECT_TRUE(tab->languageCard()->result()->startsWith(QStringLiteral("🌐 Result: "))) << tab->languageCard()->result()->toStdString();
    EXPECT_TRUE(tab->languageCard()->result()->contains(QStringLiteral("📊 Confidence: ")));

    switchTo(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_TRUE(tab->languageCard()->result()->startsWith(QStringLiteral("🌐 检测结果: ")));
    EXPECT_TRUE(shows(*tab->languageCard()->result()));
    switchTo(brivanta::common::LANGUAGE_EN_US);
    EXPECT_TRUE(tab->languageCard()->result()->startsWith(QStringLiteral("🌐 Result: ")));
    EXPECT_TRUE(shows(*tab->languageCard()->result()));
}

} // namespace
} // namespace tolvane
