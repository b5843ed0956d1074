// The plug-in settings pages in English: every tab of every kind's page, filled from the fake
// workers, shows no Chinese text; a language switch while a page is open sets its texts again,
// to Chinese and back. Saves a screenshot of each tab in English.

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/plugin_settings_pages.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QTabBar>

namespace tolvane {
namespace {

namespace common = brivanta::client::common;
namespace asr = brivanta::client::plugins::asr;
namespace dz = brivanta::client::plugins::diarization;
namespace te = brivanta::client::plugins::text_embedding;
namespace tp = brivanta::client::plugins::translation;
namespace tts = brivanta::client::plugins::tts;
using test::pumpUntil;
using test::UnaryReply;
using tolvane::testing::waitForTask;

// The workers answer with models, voices and languages, so the filled cards are walked too.
class PluginSettingsEnglishTest : public test::PluginSettingsFixture {
protected:
    // All replies are fallbacks, because many tabs are opened and some pages twice, and each may
    // ask again. The names in them are plain English, so a Chinese text found on a page cannot
    // have come from the worker's data.
    PluginSettingsEnglishTest()
    {
        asr::GetSupportedLanguagesResponse asrLanguages;
        asrLanguages.add_languages()->set_display_name("English");
        agent.workers.asr.GetSupportedLanguagesReplies.setFallback(UnaryReply<asr::GetSupportedLanguagesResponse>::success(asrLanguages));
        asr::GetASRModelsResponse asrModels;
        asrModels.add_models()->mutable_definition()->set_model_id("small");
        agent.workers.asr.GetModelsReplies.setFallback(UnaryReply<asr::GetASRModelsResponse>::success(asrModels));

        tts::GetModelsResponse ttsModels;
        auto* ttsModel = ttsModels.add_models();
        ttsModel->mutable_definition()->set_model_id("cv-1.7b");
        ttsModel->mutable_definition()->set_display_name("Custom voice 1.7B");
        ttsModel->mutable_definition()->set_parameter_size_label("1.7B");
        ttsModel->set_supports_streaming(true);
        agent.workers.tts.GetModelsReplies.setFallback(UnaryReply<tts::GetModelsResponse>::success(ttsModels));
        tts::GetVoicesResponse voices;
        voices.add_voices()->set_voice_id("vivian");
        // The entry was added on the line before without keeping its pointer, so index 0 reaches
        // the same voice.
        voices.mutable_voices(0)->set_name("Vivian");
        agent.workers.tts.GetVoicesReplies.setFallback(UnaryReply<tts::GetVoicesResponse>::success(voices));
        // A successful answer with no emotions in it, so the page is also shown with an empty
        // list.
        agent.workers.tts.GetSupportedEmotionsReplies.setFallback(UnaryReply<tts::GetSupportedEmotionsResponse>::success({}));
        tts::GetSupportedLanguagesResponse ttsLanguages;
        ttsLanguages.add_languages()->set_language_code("en-US");
        ttsLanguages.mutable_languages(0)->set_display_name("English");
        agent.workers.tts.GetSupportedLanguagesReplies.setFallback(UnaryReply<tts::GetSupportedLanguagesResponse>::success(ttsLanguages));

        tp::GetTranslationLanguagesResponse languages;
        for (auto [code, name] : std::vector<std::pair<const char*, const char*>>{{"eng_Latn", "English"}, {"jpn_Jpan", "Japanese"}}) {
            auto* language = languages.add_languages();
            language->set_language_code(code);
            language->set_name(name);
        }
        agent.workers.translation.GetSupportedLanguagesReplies.setFallback(
            UnaryReply<tp::GetTranslationLanguagesResponse>::success(languages));
        tp::GetTranslationModelsResponse translationModels;
        auto* translationModel = translationModels.add_models();
        translationModel->mutable_definition()->set_model_id("nllb-600m");
        translationModel->mutable_definition()->set_display_name("NLLB 600M");
        translationModel->mutable_definition()->set_parameter_size_label("600M");
        translationModel->set_supported_language_count(200);
        agent.workers.translation.GetModelsReplies.setFallback(
            UnaryReply<tp::GetTranslationModelsResponse>::success(translationModels));

        dz::GetDiarizationModelsResponse voiceprintModels;
        auto* voiceprintModel = voiceprintModels.add_models();
        voiceprintModel->mutable_definition()->set_display_name("ECAPA-TDNN");
        voiceprintModel->mutable_definition()->set_description("Speaker voiceprints");
        voiceprintModel->mutable_definition()->set_parameter_size_label("20M");
        voiceprintModel->set_embedding_dimension(192);
        agent.workers.diarization.GetModelsReplies.setFallback(
            UnaryReply<dz::GetDiarizationModelsResponse>::success(voiceprintModels));

        te::GetProviderInfoResponse provider;
        provider.mutable_provider()->set_provider("sentence-transformers");
        provider.mutable_provider()->set_model_name("all-MiniLM-L6-v2");
        provider.mutable_provider()->set_dimension(384);
        provider.mutable_provider()->set_available(false);
        agent.vision.textEmbedding.GetProviderInfoReplies.setFallback(UnaryReply<te::GetProviderInfoResponse>::success(provider));
    }
    // Set before a test body opens its first page, since widgets look up their texts while they
    // are being built.
    void SetUp() override { useTable(brivanta::common::LANGUAGE_EN_US); }
    // The table in effect is shared, so it is taken out again whatever language the test ended on.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Only changes which table is looked up in. Pages that are already open keep their texts until
    // switchTo() has gone over their widgets.
    static void useTable(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
    }
    // What the app does on a switch: the texts tr() handed out are looked up again, and views that
    // compose their own texts hear of it.
    static void switchTo(brivanta::common::Language language)
    {
        // The table has to change first: both steps that follow look texts up in it and would
        // otherwise fetch the old language again.
        useTable(language);
        retranslateWidgets(QApplication::allWidgets());
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : QApplication::allWidgets()) {
            QCoreApplication::sendEvent(widget, &change);
        }
        // Lets layout and other work posted by the changed widgets run before a caller reads the
        // texts.
        QCoreApplication::processEvents();
    }
    // A tab is filled once its loading rings are gone.
    static void waitUntilLoaded(QWidget* page)
    {
        // Only visible rings count, so a ring on a tab that is not in front does not hold up the
        // wait. The page must be in a shown window by then: the children of an unshown one are
        // never visible, and the wait would end at once.
        pumpUntil([page] {
            for (const CircularProgress* ring : page->findChildren<CircularProgress*>()) {
                if (ring->isVisible()) {
                    return false;
                }
            }
            return true;
        });
        QCoreApplication::processEvents();
    }
    // Opens the page as for a connected plug-in with the optional debug and instance tabs switched
    // on, so the tests reach these too. The caller gets the frame unplaced and has to put it in a
    // window.
    PluginSettingsFrame* open(common::WorkerType type)
    {
        InstalledPlugin plugin;
        plugin.info.pluginId = QStringLiteral("plugin-%1").arg(static_cast<int>(type));
        // The name is Latin text, because a Chinese one in the title would fail the English
        // checks.
        plugin.info.name = QStringLiteral("Sample");
        plugin.info.workerType = type;
        plugin.status = PluginRunStatus::connected;
        return makeKindSettingsPage(*container, plugin, {.showDebugTab = true, .showInstanceTab = true});
    }

    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

// Both tests walk this table, so a page that is not listed here is checked by neither. The name
// marks failures and becomes part of the screenshot's file name.
const struct {
    common::WorkerType type;
    const char* name;
} kPages[] = {
    {common::WORKER_TYPE_ASR, "asr"},
    {common::WORKER_TYPE_TTS, "tts"},
    {common::WORKER_TYPE_DIARIZATION, "diarization"},
    {common::WORKER_TYPE_TRANSLATION, "translation"},
    {common::WORKER_TYPE_IMAGE_OCR, "ocr"},
    {common::WORKER_TYPE_IMAGE_EMBEDDING, "image_embedding"},
    {common::WORKER_TYPE_TEXT_EMBEDDING, "text_embedding"},
    {common::WORKER_TYPE_RERANK, "rerank"},
};

TEST_F(PluginSettingsEnglishTest, EveryTabOfEveryPageShowsNoChineseText)
{
    for (const auto& kind : kPages) {
        SCOPED_TRACE(kind.name);
        PluginSettingsFrame* page = open(kind.type);
        ASSERT_TRUE(page);
        test::ThemedPlacement placed(page, theme);
        placed.view()->window()->resize(1000, 760);
        for (int i = 0; i < page->tabBar()->count(); ++i) {
            // Each tab is brought to the front before the wait, because only then do its loading
            // rings count as visible.
            page->tabBar()->setCurrentIndex(i);
            waitUntilLoaded(page);
            // The tab's title tells the failures of one page apart and, in lower case, ends the
            // screenshot's file name, so two tabs with the same title would write to the same
            // file.
            const QString tab = page->tabBar()->tabText(i);
            EXPECT_EQ(test::chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "")
                << "tab " << tab.toStdString();
            EXPECT_TRUE(test::saveTestScreenshot(placed.frame(),
                QStringLiteral("plugin_settings_en_%1_%2.png").arg(QString::fromLatin1(kind.name), tab.toLower())));
        }
    }
}

// The open page follows a switch both ways: after a switch to Chinese it shows every Chinese text
// a page opened in Chinese shows (titles, composed counts and model lines), and back in English
// exactly what it showed before. (A fixed English label may turn Chinese on the switch when a
// translated text elsewhere reads the same, so Chinese is compared as a subset.)
TEST_F(PluginSettingsEnglishTest, AnOpenPageFollowsALanguageSwitchBothWays)
{
    for (const auto& kind : kPages) {
        SCOPED_TRACE(kind.name);
        // Always goes back to the first tab, so the page opened in Chinese and the one opened in
        // English are compared on the same view.
        const auto shownOnFirstTab = [&](PluginSettingsFrame* page) {
            page->tabBar()->setCurrentIndex(0);
            waitUntilLoaded(page);
            return test::textsShown(page);
        };
        // The reference comes from a page that was built in Chinese from the start and never
        // switched. Its scope ends the placement before the English page is opened.
        useTable(brivanta::common::LANGUAGE_ZH_CN);
        QStringList chinese;
        {
            test::ThemedPlacement placed(open(kind.type), theme);
            placed.view()->window()->resize(1000, 760);
            // Called for its effect, which is to select the tab and wait for it; the full list of
            // texts is not needed here.
            shownOnFirstTab(static_cast<PluginSettingsFrame*>(placed.view()));
            chinese = test::chineseTextsShown(placed.view());
        }
        // With an empty reference the subset check below would pass without comparing anything.
        ASSERT_FALSE(chinese.isEmpty());
        // Changing the table is enough here, because the page that matters is only built on the
        // next line.
        useTable(brivanta::common::LANGUAGE_EN_US);
        PluginSettingsFrame* page = open(kind.type);
        test::ThemedPlacement placed(page, theme);
        placed.view()->window()->resize(1000, 760);
        // Taken before the first switch, as the list to which the page must return at the end.
        const QStringList english = shownOnFirstTab(page);

        switchTo(brivanta::common::LANGUAGE_ZH_CN);
        // Views may load again when the language changes, so the texts are read only after the
        // rings have gone once more.
        waitUntilLoaded(page);
        const QStringList switched = test::textsShown(page);
        // Collects every text that did not follow instead of stopping at the first, and the
        // failure also prints what the page shows instead.
        QStringList missing;
        for (const QString& text : chinese) {
            if (!switched.contains(text)) {
                missing << text;
            }
        }
        EXPECT_EQ(missing.join(" | ").toStdString(), "") << "shown instead: " << switched.join(" | ").toStdString();

        switchTo(brivanta::common::LANGUAGE_EN_US);
        waitUntilLoaded(page);
        // This direction is strict: the same texts, in the same order and as often as before, so a
        // single label left in Chinese fails it.
        EXPECT_EQ(test::textsShown(page).join(" | ").toStdString(), english.join(" | ").toStdString());
    }
}

} // namespace
} // namespace tolvane
