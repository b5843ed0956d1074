// The file tab's and the detection tab's state holders over the fake translation agent.

#include "features/translation/state/translation_providers/file_translation_notifier.h"
#include "features/translation/state/translation_providers/language_detect_notifier.h"

#include "tests/features/translation/tabs/translation_tabs_fixture.h"

namespace tolvane {
namespace {

using namespace test;

TEST(TranslatableFiles, KeepsTheNineExtensionsInAnyCase)
{
    // Of the four paths two remain: a.TXT matches despite its capitals and c.markdown is listed,
    // while b.pdf has an unlisted extension and README has none.
    const auto records = translatableFileRecords({QStringLiteral("/x/a.TXT"), QStringLiteral("/x/b.pdf"),
        QStringLiteral("/x/c.markdown"), QStringLiteral("/x/README")});
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].name, QStringLiteral("a.TXT"));
    // Only the comparison ignores case. The record keeps the extension as the path spells it.
    EXPECT_EQ(records[0].ext, QStringLiteral("TXT"));
    EXPECT_EQ(records[1].path, QStringLiteral("/x/c.markdown"));
    EXPECT_TRUE(translatableFileRecords({QStringLiteral("/x/b.pdf")}).isEmpty());
    // The joined string fixes the order of the extensions as well as the set.
    EXPECT_EQ(translatableFileExtensions().join(QStringLiteral(", ")),
        QStringLiteral("txt, md, markdown, srt, vtt, csv, json, html, xml"));
}

class FileTranslationTest : public TranslationTabsFixture {
protected:
    FileTranslationNotifier& files() { return container->read(fileTranslationProvider); }

    // Builds the request from the tab's base request, replacing its texts with the file. Setting
    // preserve_layout makes the output part present while output_dir stays empty, the same shape
    // that the test below expects of the recorded requests.
    tl::PrepareTranslationRequest fileRequest(const std::string& path, const std::string& name)
    {
        auto request = tabRequest({});
        request.clear_texts();
        request.mutable_file()->set_file_path(path);
        request.mutable_file()->set_file_name(name);
        request.mutable_file()->mutable_output()->set_preserve_layout(true);
        return request;
    }

    // Starts the run and returns at once, so a test can look at the state in between and give
    // consent before it waits for `done`.
    std::shared_ptr<TaskOutcome<bool>> translateAll()
    {
        return startTask([](FileTranslationNotifier& n) -> QCoro::Task<bool> {
            co_await n.translateAll();
            co_return true;
        }(files()));
    }
};

TEST_F(FileTranslationTest, EachFileTurnsDoneWithItsOwnResultAndAFailureEndsTheRest)
{
    choose(TranslationEntry::files);
    files().addFiles(translatableFileRecords({QStringLiteral("/docs/a.md"), QStringLiteral("/docs/b.txt")}));
    const auto first = samplePlan(fileRequest("/docs/a.md", "a.md"), "op-f1", true);
    const auto second = samplePlan(fileRequest("/docs/b.txt", "b.txt"), "op-f2", false);
    // Replies and scripts are queued in the order in which the files were added, a.md before
    // b.txt. Swapping them would pair a file with the other one's plan.
    agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(first));
    agent.translation.PrepareTranslationReplies.push(UnaryReply<tl::PreparedTranslation>::success(second));
    agent.translation.ExecuteTranslationScripts.push(StreamScript<tl::TranslationEvent>()
            .message(startedEvent(first)).message(segmentEvent(first, 0, "甲")).message(segmentEvent(first, 1, "乙"))
            .message(finalEvent(first, 2, "/docs/translated/a.md")));
    // This stream ends right after `started`, without a final, so the second file's outcome stays
    // unknown.
    agent.translation.ExecuteTranslationScripts.push(StreamScript<tl::TranslationEvent>().message(startedEvent(second)));

    auto run = translateAll();
    ASSERT_TRUE(waitForPhase(TranslationEntry::files, TranslationPhase::awaitingConsent));
    // The file already counts as translating while its plan waits for consent.
    EXPECT_EQ(files().state().files[0].status, FileTranslateStatus::translating);
    files().clearAll();   // ignored during a run
    EXPECT_EQ(files().state().files.size(), 2);
    // This one accept() is enough for the whole run to end; the second file does not stop for
    // another.
    operation(TranslationEntry::files).accept(true, false);
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));

    const auto& state = files().state();
    EXPECT_FALSE(state.isTranslatingAll);
    EXPECT_EQ(state.files[0].status, FileTranslateStatus::done);
    // The content shown is the segments joined by a blank line: 甲 and 乙 give "甲\n\n乙".
    EXPECT_EQ(state.files[0].translatedContent, QStringLiteral("甲\n\n乙"));
    EXPECT_EQ(state.files[0].outputPath, QStringLiteral("/docs/translated/a.md"));
    // The second file fails without touching the first, which keeps its done state, content and
    // path. The text is the one for `unknown`, telling the user to query the task instead of
    // submitting again.
    EXPECT_EQ(state.files[1].status, FileTranslateStatus::error);
    EXPECT_EQ(state.files[1].errorMessage, QStringLiteral("未收到完整结果，请查询原任务状态，勿重复提交"));
    const auto requests = agent.translation.PrepareTranslationRequests.all();
    ASSERT_EQ(requests.size(), 2u);
    // An output is requested with no directory named, so the destination is not chosen by the tab;
    // the path shown above came from the final event.
    EXPECT_TRUE(requests[0].file().has_output());
    EXPECT_TRUE(requests[0].file().output().output_dir().empty());
    EXPECT_EQ(requests[1].file().file_name(), "b.txt");
}

TEST_F(FileTranslationTest, WithoutATargetEveryIdleFileFailsAtOnce)
{
    // No target is chosen for the files entry here, unlike in the test above, so the run ends
    // without a consent step.
    files().addFiles(translatableFileRecords({QStringLiteral("/docs/a.md"), QStringLiteral("/docs/b.txt")}));
    auto run = translateAll();
    ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    for (const auto& file : files().state().files) {
        EXPECT_EQ(file.status, FileTranslateStatus::error);
        EXPECT_EQ(file.errorMessage, QStringLiteral("请先选择当前可用的翻译目标"));
    }
    // The missing target is noticed before anything is sent, so no plan is requested for either
    // file.
    EXPECT_EQ(agent.translation.PrepareTranslationRequests.size(), 0u);
    EXPECT_EQ(files().state().errorCount(), 2);
}

class LanguageDetectTest : public TranslationTabsFixture {
protected:
    LanguageDetectNotifier& detector() { return container->read(languageDetectProvider); }

    // Runs one detection to its end, so the caller can check state and recorded requests right
    // away. A failed ASSERT here returns from this helper only.
    void detect()
    {
        auto run = startTask([](LanguageDetectNotifier& n) -> QCoro::Task<bool> {
            co_await n.detect();
            co_return true;
        }(detector()));
        ASSERT_TRUE(pumpUntil([&] { return run->done; }));
    }
};

TEST_F(LanguageDetectTest, KeepsTheCandidatesInTheNodeAgentsOrder)
{
    // Input made of nothing but white space counts as empty, so detect() must finish without a
    // request.
    detector().setInputText(QStringLiteral("  \n "));
    detect();
    EXPECT_EQ(agent.translation.DetectLanguageRequests.size(), 0u);

    tl::DetectLanguageResponse reply;
    // The confidences 0.2, 0.7, 0.1 are deliberately in neither ascending nor descending order, so
    // sorting by confidence would be noticed. The first name is empty to test the fallback.
    for (const auto& [code, name, confidence] :
        std::vector<std::tuple<const char*, const char*, float>>{{"fr", "", 0.2f}, {"en", "英语", 0.7f}, {"de", "德语", 0.1f}}) {
        auto* candidate = reply.add_detected_languages();
        candidate->set_language_code(code);
        candidate->set_name(name);
        candidate->set_confidence(confidence);
    }
    agent.translation.DetectLanguageReplies.push(UnaryReply<tl::DetectLanguageResponse>::success(reply));
    detector().setInputText(QStringLiteral("bonjour tout le monde"));
    detect();
    const auto& results = detector().state().results;
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0].code, QStringLiteral("fr"));
    // Without a name the code is shown in its place, so the row is never blank.
    EXPECT_EQ(results[0].name, QStringLiteral("fr"));
    EXPECT_EQ(results[1].name, QStringLiteral("英语"));
    // New input clears the old results at once, without a further detect(), so they are not shown
    // beside a text they do not belong to.
    detector().setInputText(QStringLiteral("bonjour!"));
    EXPECT_TRUE(detector().state().results.isEmpty());
}

TEST_F(LanguageDetectTest, ShowsSafeTextsForAnErrorRecordAndAMissingScope)
{
    tl::DetectLanguageResponse reply;
    // The call itself succeeds and the error travels inside the response, so a check of the call
    // status alone would miss it.
    reply.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    reply.mutable_error()->set_message("stack trace at 0xdeadbeef");
    agent.translation.DetectLanguageReplies.push(UnaryReply<tl::DetectLanguageResponse>::success(reply));
    detector().setInputText(QStringLiteral("hello"));
    detect();
    // ASSERT, because the next line dereferences the optional message.
    ASSERT_TRUE(detector().state().errorMessage);
    EXPECT_FALSE(detector().state().errorMessage->contains(QStringLiteral("0xdeadbeef")));
    EXPECT_FALSE(detector().state().isDetecting);

    // Changing `routing` alone would not tell the container, so the scope provider is invalidated
    // to have it evaluated again, now without a scope.
    routing.reset();
    container->invalidate(capabilityRoutingScopeProvider);
    detector().setInputText(QStringLiteral("hello"));
    detect();
    EXPECT_EQ(detector().state().errorMessage, QStringLiteral("当前账号和空间尚未就绪"));
    // The count is still 1, from the first detect(), so the second one stopped before sending
    // anything.
    EXPECT_EQ(agent.translation.DetectLanguageRequests.size(), 1u);
}

} // namespace
} // namespace tolvane
