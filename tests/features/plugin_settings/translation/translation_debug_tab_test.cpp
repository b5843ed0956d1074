// The translation Debug tab against the scripted worker: a translation with automatic source and
// its history, a failure answer, detection with its highlight, a batch, and a screenshot (zh).

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/translation/batch_translate_card.h"
#include "features/plugin_settings/translation/translation_debug_tab.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvane {
namespace {

namespace tp = brivanta::client::plugins::translation;
namespace common = brivanta::client::common;
using test::UnaryReply;

// Scripts the languages and the one model that the tab loads when it opens, and holds the placed
// tab. Tests call `open()` themselves, so they can set the translation table beforehand.
class TranslationDebugTabTest : public test::PluginSettingsFixture {
protected:
    TranslationDebugTabTest()
    {
        tp::GetTranslationLanguagesResponse languages;
        for (auto [code, name] : std::vector<std::pair<const char*, const char*>>{
                 {"zho_Hans", "Chinese (Simplified)"}, {"eng_Latn", "English"}, {"jpn_Jpan", "Japanese"}}) {
            auto* l = languages.add_languages();
            l->set_language_code(code);
            l->set_name(name);
        }
        // Languages and models are fallbacks because they are background data for these tests; the
        // replies a test is about are pushed one by one.
        agent.workers.translation.GetSupportedLanguagesReplies.setFallback(
            UnaryReply<tp::GetTranslationLanguagesResponse>::success(languages));
        tp::GetTranslationModelsResponse models;
        auto* model = models.add_models();
        model->mutable_definition()->set_model_id("nllb-600m");
        model->mutable_definition()->set_display_name("NLLB 600M");
        // Chinese on purpose of no translation table: it is worker data, so the English test has
        // to take it out of the texts it collects.
        model->mutable_definition()->set_description("两百种语言互译");
        model->mutable_definition()->set_parameter_size_label("600M");
        model->set_supported_language_count(200);
        model->set_supports_auto_detect(true);
        agent.workers.translation.GetModelsReplies.setFallback(UnaryReply<tp::GetTranslationModelsResponse>::success(models));
    }

    // Returns once the tab's first loads are done, so a test can click at once. The reference is
    // valid as long as `placed` holds the view.
    TranslationDebugTab& open()
    {
        auto* view = new TranslationDebugTab(*container);
        placed = std::make_unique<test::ThemedPlacement>(view, theme);
        placed->view()->window()->resize(760, 1500);
        tab = view;
        // `EXPECT_TRUE` is used because the fatal `ASSERT_*` macros need a function that returns
        // void.
        EXPECT_TRUE(test::pumpUntil([this] { return !tab->isBusy(); }));
        return *tab;
    }

    // Without `detected` the field holds an empty string, which in proto3 equals a field that was
    // never set.
    static tp::TranslateResponse translated(const char* text, qint64 ms, const char* detected = "")
    {
        tp::TranslateResponse response;
        response.set_translated_text(text);
        response.set_processing_time_ms(ms);
        response.set_detected_source_language(detected);
        return response;
    }

    // The view goes before the base destructor resets the container that the tab was built on.
    ~TranslationDebugTabTest() override { placed.reset(); }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
    // Not owned; null until `open()` runs.
    TranslationDebugTab* tab = nullptr;
};

// Covers the path from input text to request, result, history and operation message, and then
// shows how a failed translation changes the first two of these outcomes but not the history.
TEST_F(TranslationDebugTabTest, TranslatesWithDetectedSourceAndKeepsHistory)
{
    TranslationDebugTab& debug = open();
    ASSERT_EQ(debug.models().size(), 1u);
    auto& operations = container->read(translationPluginOperationProvider);

    // With no text, both buttons report an error in the operation state at once, so no reply is
    // scripted and no events are pumped.
    debug.translateButton()->click();
    EXPECT_EQ(operations.state().error, QString("请输入要翻译的文本"));
    debug.detectButton()->click();
    EXPECT_EQ(operations.state().error, QString("请输入要检测的文本"));

    // The blanks around the text must not reach the worker: the request checked below holds the
    // bare sentence.
    debug.input()->setPlainText(QStringLiteral("  今天天气很好  "));
    agent.workers.translation.TranslateReplies.push(
        UnaryReply<tp::TranslateResponse>::success(translated("The weather is nice today", 12, "zho_Hans")));
    debug.translateButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    // The pair comes from the tab's defaults: an empty source, which stands for automatic
    // detection, and "eng_Latn" as target.
    const auto request = agent.workers.translation.TranslateRequests.last();
    EXPECT_EQ(request->text(), "今天天气很好");
    EXPECT_EQ(request->target_language(), "eng_Latn");
    EXPECT_TRUE(request->source_language().empty());
    ASSERT_TRUE(debug.lastTranslation());
    ASSERT_EQ(debug.history().size(), 1u);
    // History records the source that was chosen, here automatic, and not the "zho_Hans" that the
    // worker detected.
    EXPECT_TRUE(debug.history()[0].sourceLanguage.isEmpty());
    EXPECT_EQ(operations.state().message, QString("翻译完成 (12ms)"));

    // A failure answer replaces the result with the error card and adds no history.
    tp::TranslateResponse failed;
    // The call itself succeeds with status OK; the failure is carried in the response body, so the
    // tab has to look at the error record as well as the gRPC status.
    failed.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    agent.workers.translation.TranslateReplies.push(UnaryReply<tp::TranslateResponse>::success(failed));
    debug.setSourceLanguage(QStringLiteral("zho_Hans"));
    debug.translateButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    EXPECT_FALSE(debug.lastTranslation());
    ASSERT_TRUE(debug.error());
    // Still the one entry from the first translation.
    EXPECT_EQ(debug.history().size(), 1u);
    EXPECT_EQ(agent.workers.translation.TranslateRequests.last()->source_language(), "zho_Hans");

    // Swapping twice restores the pair.
    debug.setSourceLanguage(QString());
    // Starting from an empty source and "eng_Latn", the first swap gives source "eng_Latn" and an
    // empty target. The empty side is kept as it is and not filled with a default, which is why
    // the second swap can bring the pair back.
    debug.swapLanguages();
    EXPECT_EQ(debug.sourceLanguage(), "eng_Latn");
    EXPECT_EQ(debug.targetLanguage(), "");
    debug.swapLanguages();
    EXPECT_EQ(debug.targetLanguage(), "eng_Latn");
}

// Runs detection, a good batch, a refused batch and then the tab without a worker, in that order:
// the last part relies on "Hello" still being in the input.
TEST_F(TranslationDebugTabTest, DetectsAndTranslatesABatch)
{
    TranslationDebugTab& debug = open();
    debug.input()->setPlainText(QStringLiteral("Hello"));
    tp::DetectLanguageResponse detected;
    auto* first = detected.add_detected_languages();
    first->set_language_code("eng_Latn");
    first->set_name("English");
    first->set_confidence(0.92f);
    auto* second = detected.add_detected_languages();
    // Code and name are the same here, and the entry still gets its own row and percentage.
    second->set_language_code("yu");
    second->set_name("yu");
    second->set_confidence(0.5f);
    agent.workers.translation.DetectLanguageReplies.push(UnaryReply<tp::DetectLanguageResponse>::success(detected));
    debug.detectButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    ASSERT_TRUE(debug.lastDetection());
    EXPECT_EQ(agent.workers.translation.DetectLanguageRequests.last()->text(), "Hello");
    // Confidence is a fraction shown as a percentage with one decimal: 0.92 gives "92.0%" and 0.5
    // gives "50.0%", in the order the worker sent them.
    QStringList percents;
    for (auto* label : placed->view()->findChildren<QLabel*>("translation_detect_percent")) {
        percents << label->text();
    }
    EXPECT_EQ(percents, QStringList({"92.0%", "50.0%"}));

    BatchTranslateCard* batch = debug.batchCard();
    // The results show each source line beside its translation: the lines are the test's data,
    // whenever the English check reads the results.
    test::allowShownData({QStringLiteral("你好世界"), QStringLiteral("今天天气很好"), QStringLiteral("谢谢")});
    // Five lines, of which one is empty and one holds spaces; both are dropped, so three texts are
    // sent in their original order.
    batch->input()->setPlainText(QStringLiteral("你好世界\n\n今天天气很好\n   \n谢谢"));
    tp::TranslateBatchResponse results;
    results.set_processing_time_ms(34);
    // Two results for three texts: the card accepts the shorter answer and keeps it as received.
    results.add_results()->set_translated_text("Hello world");
    results.add_results()->set_translated_text("The weather is nice today");
    agent.workers.translation.TranslateBatchReplies.push(UnaryReply<tp::TranslateBatchResponse>::success(results));
    batch->button()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !batch->isTranslating(); }));
    const auto sent = agent.workers.translation.TranslateBatchRequests.last();
    // Fatal on purpose, since `texts(2)` below needs three entries.
    ASSERT_EQ(sent->texts_size(), 3);
    EXPECT_EQ(sent->texts(2), "谢谢");
    EXPECT_FALSE(sent->request_id().empty());
    ASSERT_TRUE(batch->result());
    EXPECT_EQ(batch->result()->results_size(), 2);

    // Any present error record fails the batch, whatever its code.
    tp::TranslateBatchResponse refused = results;
    // `mutable_error()` alone makes the record present, even with a success code. The copied reply
    // still holds two good results, so an empty `result()` shows that the error record outweighs
    // them and that the earlier batch result is gone.
    refused.mutable_error()->set_code(common::ERROR_CODE_SUCCESS);
    agent.workers.translation.TranslateBatchReplies.push(UnaryReply<tp::TranslateBatchResponse>::success(refused));
    batch->button()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !batch->isTranslating(); }));
    EXPECT_FALSE(batch->result());
    EXPECT_TRUE(batch->error());

    // Without a worker: translate reports it, detect stays silent, the batch button is off.
    emit manager.channelStream(common::WORKER_TYPE_TRANSLATION)->channelChanged(nullptr);
    auto& operations = container->read(translationPluginOperationProvider);
    // Clears what earlier steps left in the state, so that equality with a default state below
    // proves that detect wrote nothing. Detect is clicked first because translate does write an
    // error.
    operations.clearMessage();
    debug.detectButton()->click();
    EXPECT_EQ(operations.state(), PluginKindOperationState{});
    debug.translateButton()->click();
    // The input still holds "Hello", so this error comes from the lost channel and not from the
    // check for empty text.
    EXPECT_EQ(operations.state().error, QString("Plugin disconnected"));
    EXPECT_FALSE(batch->button()->isEnabled());
}

// Fills the tab with a translation and a detection under the Chinese table, then saves the
// picture.
TEST_F(TranslationDebugTabTest, Screenshot)
{
    // The table is set before `open()`, so the tab is built with Chinese texts.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    TranslationDebugTab& debug = open();
    debug.input()->setPlainText(QStringLiteral("今天天气很好"));
    agent.workers.translation.TranslateReplies.push(
        UnaryReply<tp::TranslateResponse>::success(translated("The weather is nice today", 12, "zho_Hans")));
    debug.translateButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    tp::DetectLanguageResponse detected;
    auto* first = detected.add_detected_languages();
    first->set_language_code("zho_Hans");
    first->set_name("Chinese (Simplified)");
    first->set_confidence(0.97f);
    agent.workers.translation.DetectLanguageReplies.push(UnaryReply<tp::DetectLanguageResponse>::success(detected));
    debug.detectButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    // Lets pending layout and paint events run before the frame is captured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("plugin_translation_debug_zh.png")));
    setEffectiveTranslationTable(nullptr);
}

// In English the filled tab reads in English: the result with its detected source and time, the
// detection, the batch result with its summary, and the history with its overflow hint.
TEST_F(TranslationDebugTabTest, InEnglishTheResultsShowNoChineseText)
{
    // Loaded before `open()`, so the tab takes its texts from the English table from the start.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // A failed `ASSERT_*` returns from the test body early; the destructor clears the table on
    // that path too, so later tests do not inherit it.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    TranslationDebugTab& debug = open();
    // The inputs are French, so that the user's own text cannot turn up in the search for Chinese
    // texts below.
    debug.input()->setPlainText(QStringLiteral("Bonjour"));
    // Eleven runs are one more than the ten entries the history shows, which brings up the hint
    // "Showing the latest 10 of 11". The runs are identical, so this also relies on equal
    // translations being kept as separate entries. Waiting inside the loop finishes one
    // translation before the next click.
    for (int i = 0; i < 11; ++i) {
        agent.workers.translation.TranslateReplies.push(
            UnaryReply<tp::TranslateResponse>::success(translated("Hello", 12, "fra_Latn")));
        debug.translateButton()->click();
        ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    }
    tp::DetectLanguageResponse detected;
    auto* first = detected.add_detected_languages();
    first->set_language_code("fra_Latn");
    first->set_name("French");
    first->set_confidence(0.97f);
    agent.workers.translation.DetectLanguageReplies.push(UnaryReply<tp::DetectLanguageResponse>::success(detected));
    debug.detectButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    BatchTranslateCard* batch = debug.batchCard();
    batch->input()->setPlainText(QStringLiteral("Bonjour\nMerci"));
    tp::TranslateBatchResponse results;
    results.set_processing_time_ms(34);
    results.add_results()->set_translated_text("Hello");
    results.add_results()->set_translated_text("Thank you");
    agent.workers.translation.TranslateBatchReplies.push(UnaryReply<tp::TranslateBatchResponse>::success(results));
    batch->button()->click();
    // Waiting for the result as well makes a failed batch stop the test here, before the texts are
    // collected without a batch summary.
    ASSERT_TRUE(test::pumpUntil([&] { return !batch->isTranslating() && batch->result(); }));
    QCoreApplication::processEvents();
    // Collected from the whole view after the pending events have run, so texts updated by the
    // last reply are included.
    QStringList chinese = test::chineseTextsShown(placed->view());
    chinese.removeAll(QStringLiteral("两百种语言互译"));  // the model's own description
    // Joining the leftovers makes a failure print the offending texts themselves; an empty string
    // means none were left.
    EXPECT_EQ(chinese.join(" | ").toStdString(), "");
    EXPECT_TRUE(test::textsShown(placed->view()).contains("Showing the latest 10 of 11"));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("plugin_translation_debug_en.png")));
}

} // namespace
} // namespace tolvane
