/*
 * These tests drive the subtitle recognition page, and briefly the translation page beside it,
 * over a scripted recognition gateway. The recognition lives in a provider container and is
 * started directly through its controller, so the page is checked as an observer that shows the
 * phase, blocks its button and passes on a cancel. Answers are queued in the gateway before the
 * step that uses them. The last tests cover the accent taken from the surrounding theme, and the
 * texts of both pages through a switch of language.
 */
#include "features/video/presentation/pages/subtitle_generate/subtitle_generate_page.h"
#include "features/video/presentation/pages/subtitle_translate/subtitle_translate_page.h"

#include "features/speech/data/recognition/managed_recognition_gateway_provider.h"
#include "features/speech/presentation/recognition/managed_recognition_phase_label.h"
#include "features/speech/state/recognition/managed_recognition_provider.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_speech/answer_gate.h"
#include "testing/fake_speech/scripted_recognition_gateway.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/tool_page/overlay_focus_boundary.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

TEST(SubtitleGeneratePage, AnIdleSurfaceOffersOnlyTheLanguageAndNeverStartsARecognition)
{
    ProviderContainer scope;
    AppFeedbackNotifier feedback;
    auto* page = new SubtitleGeneratePage(scope, feedback, {});
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    EXPECT_TRUE(page->statusText().isEmpty());
    ASSERT_EQ(page->processButton()->objectName(), QStringLiteral("media_subtitle_recognition_start"));
    EXPECT_FALSE(page->processButton()->isEnabled());
    auto* english = page->findChild<QPushButton*>(QStringLiteral("subtitle_generate_language_en"));
    ASSERT_NE(english, nullptr);
    english->click();
    EXPECT_EQ(page->language(), QStringLiteral("en"));
    // Choosing a language changes what the page reports, yet the button stays disabled: no choice
    // made here turns it into a way to start a recognition.
    EXPECT_FALSE(page->processButton()->isEnabled());
    auto* status = page->findChild<QLabel*>(QStringLiteral("subtitle_generate_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->text().isEmpty());
}

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;

// Builds one answer about the same operation, "op-1", with a single item. Callers give a later
// state a higher revision: running is sent as 1 and cancelled as 2.
sp::ManagedMediaRecognitionOperationResponse operationIn(std::uint64_t revision, sp::ManagedMediaRecognitionOperationState state)
{
    sp::ManagedMediaRecognitionOperationResponse answer;
    sp::ManagedMediaRecognitionOperation* operation = answer.mutable_operation();
    operation->set_operation_id("op-1");
    operation->set_revision(revision);
    operation->set_state(state);
    operation->set_total_items(1);
    return answer;
}

// The subtitle surface's recognition over a scripted node, started as another screen would.
class RecognitionUnderWay {
public:
    // Queues exactly one adoption and one running answer, enough for a single start. A test that
    // started twice would have to queue more.
    RecognitionUnderWay()
    {
        gateway->releaseFallback.set_released(true);
        md::ManagedMediaAssetResponse adopted;
        md::ManagedMediaAssetReference* asset = adopted.mutable_asset();
        asset->set_asset_id("asset-1");
        asset->set_asset_revision(1);
        asset->set_kind(md::MANAGED_MEDIA_KIND_AUDIO);
        gateway->adopts.push_back({adopted});
        gateway->starts.push_back({operationIn(1, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_RUNNING)});
    }
    // Reads the controller from the same container that the page is given, which is how the page
    // sees a recognition it did not start.
    ManagedRecognitionController& recognition() { return scope.read(managedRecognitionProvider(ManagedRecognitionSurface::subtitle)); }
    // Returns only when the start has finished. A test that holds the adoption back cannot use
    // this, because it would wait here before reaching the line that lets the adoption go on.
    void start() { testing::waitForTask(recognition().start(QStringLiteral("/media/talk.wav"))); }
    // The node's answer to the next cancel.
    void cancelsAsked() { gateway->cancels.push_back({operationIn(2, sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLED)}); }

    // Must stay declared before the container: members are initialized in declaration order, and
    // the container's override copies this pointer.
    std::shared_ptr<test::ScriptedRecognitionGateway> gateway = std::make_shared<test::ScriptedRecognitionGateway>();
    ProviderContainer scope{std::vector<Override>{
        managedRecognitionGatewayProvider.overrideWithValue(std::static_pointer_cast<ManagedRecognitionGateway>(gateway))}};
};

// A recognition under way blocks the page: the process button turns and stays disabled, and the
// overlay's cancel asks the node to cancel; once it has, the page is free again.
TEST(SubtitleGeneratePage, ARecognitionUnderWayBlocksThePageUntilTheOverlaysCancelEndsIt)
{
    RecognitionUnderWay under;
    AppFeedbackNotifier feedback;
    auto* page = new SubtitleGeneratePage(under.scope, feedback, {});
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* frame = page->findChild<ToolPageFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->overlayBoundary()->isProcessing());

    // The page is already open and idle here, so the checks below show that it follows a change of
    // phase, not just the phase it found when it was built.
    under.start();
    ASSERT_EQ(under.recognition().state().phase, ManagedRecognitionPhase::running);
    EXPECT_TRUE(frame->overlayBoundary()->isProcessing());
    ASSERT_NE(frame->waitCard(), nullptr);
    EXPECT_EQ(frame->overlayBoundary()->overlay()->accessibleName(), managedRecognitionPhaseLabel(ManagedRecognitionPhase::running))
        << "the overlay says the recognition's phase";
    EXPECT_TRUE(page->processButton()->isProcessing());
    EXPECT_FALSE(page->processButton()->isEnabled());

    // The answer has to be in the queue before the click, since the click is what sends the
    // cancel.
    under.cancelsAsked();
    auto* cancel = page->findChild<QPushButton*>(QStringLiteral("video_tool_run_wait_cancel"));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    // The click returns before the cancel has run its course, so events are pumped until the
    // overlay lets go. Only then are the request count and the final phase settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->overlayBoundary()->isProcessing(); }));
    EXPECT_EQ(under.gateway->cancelRequests.size(), 1u);
    EXPECT_EQ(under.recognition().state().phase, ManagedRecognitionPhase::cancelled);
    EXPECT_FALSE(page->processButton()->isProcessing());
    EXPECT_FALSE(page->processButton()->isEnabled()) << "the page never starts a recognition";
}

// The page left while the recognition goes on: the recognition is the surface's, not the page's,
// and ends as it would have without the page.
TEST(SubtitleGeneratePage, APageLeftWhileARecognitionRunsLeavesItToItsSurface)
{
    RecognitionUnderWay under;
    AppFeedbackNotifier feedback;
    // No placement holds this page because the test deletes it itself. The guarded pointer turns
    // null at that moment instead of dangling.
    QPointer<SubtitleGeneratePage> page = new SubtitleGeneratePage(under.scope, feedback, {});
    under.start();
    ASSERT_TRUE(page->processButton()->isProcessing());
    delete page.data();
    // Gives anything the page left in the event queue a chance to run, so that a late cancel would
    // be seen by the next check.
    QApplication::processEvents();
    EXPECT_TRUE(under.gateway->cancelRequests.empty()) << "leaving the page asks nothing of the recognition";
    EXPECT_EQ(under.recognition().state().phase, ManagedRecognitionPhase::running);
    // With the page gone, the cancel goes straight to the controller. It still ends the
    // recognition, and no feedback is raised on behalf of the deleted page.
    under.cancelsAsked();
    testing::waitForTask(under.recognition().cancel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return under.recognition().state().phase == ManagedRecognitionPhase::cancelled; }));
    EXPECT_FALSE(feedback.state().has_value());
}

// A cancel asked while the file is still being adopted cannot reach the recognition yet: it is
// asked of it once the recognition can take it, and only once.
TEST(SubtitleGeneratePage, ACancelAskedWhileTheFileIsAdoptedReachesTheRecognitionOnceItRuns)
{
    RecognitionUnderWay under;
    auto adopting = std::make_shared<test::AnswerGate>();
    // Holds back the one adoption answer queued by the constructor. The gate has to be set before
    // the start, which takes that answer.
    under.gateway->adopts.front().gate = adopting;
    AppFeedbackNotifier feedback;
    auto* page = new SubtitleGeneratePage(under.scope, feedback, {});
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // Launched without waiting, because the task cannot finish until the gate is opened further
    // down. The wait after it only needs the adopting phase.
    launchGuarded(under.recognition().start(QStringLiteral("/media/talk.wav")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return under.recognition().state().phase == ManagedRecognitionPhase::adopting; }));
    auto* cancel = page->findChild<QPushButton*>(QStringLiteral("video_tool_run_wait_cancel"));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    QApplication::processEvents();
    EXPECT_TRUE(under.gateway->cancelRequests.empty()) << "nothing to cancel before the recognition runs";

    // Queued before the gate opens: the cancel remembered from the click goes out once the
    // recognition runs, with no further step from the test, and needs its answer by then.
    under.cancelsAsked();
    adopting->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return under.recognition().state().phase == ManagedRecognitionPhase::cancelled; }));
    // The single click during the adoption must lead to one request, neither lost nor repeated
    // when the phase changes.
    EXPECT_EQ(under.gateway->cancelRequests.size(), 1u);
    EXPECT_FALSE(page->processButton()->isProcessing());
}

TEST(SubtitleGeneratePage, BothSubtitlePagesTakeTheirColoursFromTheThemeWhereTheyOpen)
{
    ProviderContainer scope;
    AppFeedbackNotifier feedback;
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::aiCore, 0xff2e7d32);
    // An empty widget placed in the dark theme. The pages are created under its view, so their
    // colours have to come from there.
    test::ThemedPlacement anchor(new QWidget, dark);
    const ColorScheme& scheme = dark.colorScheme;
    auto* generate = new SubtitleGeneratePage(scope, feedback, {}, anchor.view());
    // The recognition page prefers the tertiary colour and falls back to the secondary one when
    // the scheme has no valid tertiary.
    EXPECT_EQ(generate->accent(), scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary);
    auto* translate = new SubtitleTranslatePage(scope, feedback, nullptr, {}, anchor.view());
    EXPECT_EQ(translate->accent(), scheme.secondary);
    // Shows that the check above means something: the colour differs from the one a lookup without
    // a widget gives, so a page that ignored its surroundings would fail.
    EXPECT_NE(translate->accent(), themeOf(nullptr).colorScheme.secondary);
    delete generate;
    delete translate;
}

// In English both subtitle pages read in English, the recognition page with a language chosen,
// and follow a switch to simplified Chinese and back while open.
TEST(SubtitlePagesInEnglish, ShowNoChineseTextAndFollowASwitch)
{
    // Installing a table does not by itself change texts already on screen, so the open widgets
    // are retranslated and pending events run before a caller looks at them.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    // The table is shared by the whole process. Clearing it in a destructor also covers an early
    // exit, so later tests do not inherit a language.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    ProviderContainer scope;
    AppFeedbackNotifier feedback;
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // Factories rather than finished pages, so each page is built inside the loop with the English
    // table in force and is gone before the next one is made.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> pages{
        {"generate", [&] { return new SubtitleGeneratePage(scope, feedback, {}); }},
        {"translate", [&] { return new SubtitleTranslatePage(scope, feedback, nullptr, {}); }},
    };
    for (const auto& [name, make] : pages) {
        SCOPED_TRACE(name);
        test::ThemedPlacement placed(make(), light);
        // The size is fixed before texts are checked for being cut, since the result depends on
        // the room the page has.
        placed.view()->window()->resize(1200, 900);
        if (auto* english = placed.view()->findChild<QPushButton*>(QStringLiteral("subtitle_generate_language_en"))) {
            english->click();
        }
        QApplication::processEvents();
        EXPECT_EQ(chinese(placed.view()), "");
        EXPECT_EQ(test::cutTextsShown(placed.view()).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("video_subtitle_%1_en.png").arg(QLatin1String(name))));
        use(brivanta::common::LANGUAGE_ZH_CN);
        // Guards the empty results around it: the same search does find Chinese once the language
        // is switched, so finding none in English is a real result.
        EXPECT_NE(chinese(placed.view()), "");
        // Besides the check that follows, this leaves English in force for the next page in the
        // loop.
        use(brivanta::common::LANGUAGE_EN_US);
        EXPECT_EQ(chinese(placed.view()), "") << "after a switch back";
    }
}

}  // namespace
}  // namespace tolvane
