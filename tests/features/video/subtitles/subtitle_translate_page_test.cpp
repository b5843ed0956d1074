/*
 * These tests take the subtitle translation page from a file on disk to a saved result or a
 * refusal, against a scripted translation agent. A test chooses the video entry, opens the page,
 * selects a file it has just written and starts the run. A run with usable cues stops at the
 * consent phase, where the test accepts, cancels or changes the scope. The outcome is read from
 * the page, from the one feedback message, from the requests the agent received and, for a
 * finished run, from the saved file.
 */
#include "features/video/presentation/pages/subtitle_translate/subtitle_translate_page.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/translation/tabs/translation_tabs_fixture.h"

#include "features/video/domain/subtitle_srt_codec.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace tolvane {
namespace {

using namespace test;
using tolvane::testing::waitForTask;

// Adds an open page, a temporary folder and its own feedback to the translation fixture. The base
// supplies the container and the scripted agent, so the page and the script meet in the same
// operation.
class SubtitleTranslatePageTest : public TranslationTabsFixture {
protected:
    void TearDown() override
    {
        // The page was built on the base fixture's container, so its placement has to go before
        // the base tears down.
        placed.reset();
        TranslationTabsFixture::TearDown();
    }
    SubtitleTranslatePage* open()
    {
        page = new SubtitleTranslatePage(*container, feedback, picker, {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
        return page;
    }
    // The file is closed when the local object goes out of scope, so its bytes are written out
    // before the path reaches the page. The folder and its contents vanish with the fixture.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void runToEnd()
    {
        // A start that returns false leaves nothing to wait for. A timeout in the assertion below
        // leaves only this helper, so callers still check the busy state themselves.
        if (page->startRun()) {
            ASSERT_TRUE(pumpUntil([&] { return !page->isBusy(); }));
        }
    }
    QString message() const { return feedback.state() ? feedback.state()->message : QString(); }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<ThemedPlacement> placed;
    SubtitleTranslatePage* page = nullptr;
};

TEST_F(SubtitleTranslatePageTest, AWebVttFileIsTranslatedAfterConsentAndSavedAsSubRipBesideIt)
{
    choose(TranslationEntry::video);
    open();
    // Occupies the name the result would take first. The run must leave that file alone and save
    // with the suffix _1.
    writeFile(QStringLiteral("movie.en_translated.srt"), "an earlier result");
    // The first cue has a number and an alignment setting, the second has neither. The expected
    // result numbers both and drops the setting.
    waitForTask(page->selectFile(writeFile(QStringLiteral("movie.en.vtt"),
                                           "WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000 align:start\nHello\n\n"
                                           "00:00:03.000 --> 00:00:04.000\nWorld\n")));
    const auto request = tabRequest({"Hello", "World"});
    const auto plan = samplePlan(request, "op-v1", true);
    // The segments arrive in reverse, index 1 before index 0, so the result is right only if texts
    // are placed by index and not by arrival.
    script(request, "op-v1", true,
           {startedEvent(plan), segmentEvent(plan, 1, "世界"), segmentEvent(plan, 0, "你好"), finalEvent(plan, 2)});
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(waitForPhase(TranslationEntry::video, TranslationPhase::awaitingConsent));
    EXPECT_TRUE(page->isBusy());
    // The run waits at consent and stays busy until this call; the scripted segments only follow
    // it.
    operation(TranslationEntry::video).accept(true, false);
    ASSERT_TRUE(pumpUntil([&] { return !page->isBusy(); }));

    const auto sent = agent.translation.PrepareTranslationRequests.last();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->texts().subtitles());
    ASSERT_EQ(sent->texts().items_size(), 2);
    // The time 00:00:01.000 becomes 00:00:01,000: SubRip puts a comma before the milliseconds
    // where WebVTT has a point.
    const QString expected = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n你好\n\n2\n00:00:03,000 --> 00:00:04,000\n世界\n\n");
    EXPECT_EQ(page->result(), expected);
    QFile written(dir.filePath(QStringLiteral("movie.en_translated_1.srt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), expected);
    EXPECT_EQ(message(), QStringLiteral("已保存到 movie.en_translated_1.srt"));
    EXPECT_FALSE(page->isBusy());
}

TEST_F(SubtitleTranslatePageTest, FilesWithoutCuesOrNotUtf8AreRefusedWithThePagesTexts)
{
    choose(TranslationEntry::video);
    open();
    waitForTask(page->selectFile(writeFile(QStringLiteral("empty.srt"), "just words")));
    runToEnd();
    EXPECT_EQ(message(), QStringLiteral("无法解析字幕文件"));
    // The bytes ff fe stand after the timing line, so they are no byte order mark, and they cannot
    // occur in UTF-8. The e9 before the line end is an incomplete sequence as well.
    waitForTask(page->selectFile(writeFile(QStringLiteral("bad.srt"), QByteArray("1\n00:01 --> 00:02\n\xff\xfe caf\xe9\n"))));
    runToEnd();
    EXPECT_TRUE(message().startsWith(QStringLiteral("翻译失败: "))) << message().toStdString();
    EXPECT_FALSE(page->isBusy());
    EXPECT_FALSE(page->result().has_value());
    // Both files are turned down before anything is sent, so the agent sees no request for either.
    EXPECT_TRUE(agent.translation.PrepareTranslationRequests.all().empty());
}

TEST_F(SubtitleTranslatePageTest, CancellingStopsTheFlightAndTheLateOutcomeIsIgnored)
{
    // With the packaged tables: the translation's own warning, not the tools' generic one.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // Runs on every way out of the test, including a failed assertion, so the process-wide table
    // does not leak into later tests.
    const auto restoreTable = qScopeGuard([] { setEffectiveTranslationTable(nullptr); });
    choose(TranslationEntry::video);
    open();
    waitForTask(page->selectFile(writeFile(QStringLiteral("a.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello\n")));
    // No events are scripted, because the run is cancelled while it waits for consent.
    script(tabRequest({"Hello"}), "op-v2", true);
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(waitForPhase(TranslationEntry::video, TranslationPhase::awaitingConsent));
    waitForTask(page->cancelRun());
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(message(), QStringLiteral("已取消本次翻译；已发送请求的供应商费用可能尚未确认"));
    // The flight ends cancelled, and the node agent hears of it; its late outcome says nothing.
    EXPECT_EQ(operation(TranslationEntry::video).state().phase, TranslationPhase::cancelled);
    // The agent may hear of the cancel after the page is already free, so events are pumped until
    // it has. Only then does repeating the message check show that nothing overwrote it.
    ASSERT_TRUE(pumpUntil([&] { return cancelledOperations() == std::vector<std::string>{"op-v2"}; }));
    EXPECT_EQ(message(), QStringLiteral("已取消本次翻译；已发送请求的供应商费用可能尚未确认"));
    EXPECT_FALSE(page->result().has_value());
}

TEST_F(SubtitleTranslatePageTest, AChangeOfAccountOrSpaceDropsTheRunningTranslationWithoutAWord)
{
    choose(TranslationEntry::video);
    open();
    waitForTask(page->selectFile(writeFile(QStringLiteral("a.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello\n")));
    script(tabRequest({"Hello"}), "op-v5", true);
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(waitForPhase(TranslationEntry::video, TranslationPhase::awaitingConsent));
    changeScope();
    ASSERT_TRUE(pumpUntil([&] { return !page->isBusy(); }));
    QCoreApplication::processEvents();
    // Not a cancel the user asked for: nothing is said, and the page is ready for a new run.
    EXPECT_EQ(page->run().status().phase, ToolRunPhase::idle);
    EXPECT_EQ(message(), QString());
    EXPECT_FALSE(page->result().has_value());
    EXPECT_TRUE(videoProcessButton(*page)->isEnabled());
}

TEST_F(SubtitleTranslatePageTest, AUtf16FileWithItsByteOrderMarkIsTranslated)
{
    choose(TranslationEntry::video);
    open();
    // The encoder writes the mark ff fe ahead of the text, which is how the file can be told from
    // UTF-8. The carriage returns must not end up in the text, as the request below holds plain
    // "Hello".
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    waitForTask(page->selectFile(writeFile(QStringLiteral("saved by an editor.srt"),
                                           utf16.encode(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n")))));
    script(tabRequest({"Hello"}), "op-v3", true);
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(waitForPhase(TranslationEntry::video, TranslationPhase::awaitingConsent));
    // Reaching consent already shows that the file was decoded and its cue found, so the run is
    // ended here without a translation.
    waitForTask(page->cancelRun());
    EXPECT_EQ(operation(TranslationEntry::video).state().phase, TranslationPhase::cancelled);
    ASSERT_TRUE(pumpUntil([&] { return cancelledOperations() == std::vector<std::string>{"op-v3"}; }));
}

TEST_F(SubtitleTranslatePageTest, AOneLineFileOverTheLineLimitIsRefusedWithTheLimit)
{
    choose(TranslationEntry::video);
    open();
    // With the limit of 1048576 named in the message, this gives 524289 pairs, or 1048578
    // characters, so the line is too long even before its "Dialogue: " prefix is counted.
    const QByteArray line = QByteArray("a,").repeated(video_tools::kSubtitleLineLimit / 2 + 1);
    waitForTask(page->selectFile(writeFile(QStringLiteral("one line.ass"), "[Events]\nFormat: Start, End, Text\nDialogue: " + line)));
    runToEnd();
    EXPECT_EQ(message(), QStringLiteral("字幕文件中有一行过长，每行最多 1048576 个字符"));
    EXPECT_FALSE(page->isBusy());
    EXPECT_TRUE(agent.translation.PrepareTranslationRequests.all().empty());
}

}  // namespace
}  // namespace tolvane
