// The conversation's Markdown export: the text, the file name, and what the controller does with
// each way the save can end.

#include "chat_controller_fixture.h"

#include "features/chat/controller/conversation_markdown.h"
#include "features/chat/controller/llm_chat_controller.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"

#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

// Shows the key that was looked up.
class KeyTable : public TranslationTable {
public:
    // A key has no placeholders to fill, so arguments leave no trace in the result, and the
    // fallback text is ignored. Anything beside a key in an expected text, such as the ": 7" after
    // the token key, was therefore written by the exporter itself.
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>&) const override
    {
        return replaceArgs(key, args);
    }
};

// The placeholder starts as a streaming answer, so the streaming flag, the status and the phase
// are all moved to their finished values. Tests that need an unfinished answer use the bare
// placeholder instead.
ChatMessage finishedAnswer(const QString& content)
{
    return ChatMessage::assistantPlaceholder(QStringLiteral("t1"))
        .copyWith({.content = content, .isStreaming = false, .status = MessageStatus::completed,
            .currentPhase = StreamPhase::completed});
}

// Stands in for the file saver: it records what it was given, then returns the set outcome or
// throws.
class ScriptedSaver : public ConversationExportService {
public:
    QCoro::Task<ConversationSaveOutcome> saveMarkdown(QString markdown, QString title, QString name) override
    {
        // Recorded before the throw, so a test can also check the arguments of a save that failed.
        calls.append({markdown, title, name});
        if (failure)
            throw FileSystemLikeFailure();
        co_return outcome;
    }
    // The text carries a path with the word "secret" in it, so a message that passes the raw
    // exception text on to the user can be recognised.
    struct FileSystemLikeFailure : std::runtime_error {
        FileSystemLikeFailure() : std::runtime_error("disk full at /home/secret") {}
    };

    ConversationSaveOutcome outcome = ConversationSaveOutcome::saved;
    bool failure = false;
    // One entry per call, in the order markdown, title, file name; index 1 is the title and index
    // 2 the name.
    QList<QStringList> calls;
};

class ConversationExportTest : public ChatControllerTest {
protected:
    void SetUp() override
    {
        ChatControllerTest::SetUp();
        setEffectiveTranslationTable(std::make_shared<KeyTable>());
        // Read for its effect: this creates the wiring, and the returned reference is not needed.
        // open() then sets only the current project and waits for the list to bind.
        wiring();
    }
    void TearDown() override
    {
        // The table is set through a free function and does not belong to the fixture, so it is
        // taken out again here, or later tests would see keys instead of texts.
        setEffectiveTranslationTable(nullptr);
        ChatControllerTest::TearDown();
    }

    // Builds a new controller and destroys the one from the call before, so a reference or a
    // running task from an earlier call must not be used afterwards. Keeping it in a member lets a
    // test await a task of the returned controller within one expression. With a null saver the
    // export goes through pickSavePath and writes a real file.
    LLMChatController& controller(std::shared_ptr<ConversationExportService> saver)
    {
        controller_ = std::make_unique<LLMChatController>(
            ChatControllerServices{
                .projects = projectOperations,
                .threads = threadOperations,
                .pickSavePath = [this](QString, QString name, QStringList extensions)
                    -> QCoro::Task<std::optional<QString>> {
                    // Records the suggested name and the extensions in one string, for example
                    // "a_b.md|md".
                    picked.append(name + QLatin1Char('|') + extensions.join(QLatin1Char(',')));
                    std::optional<QString> chosen = chosenPath;
                    co_return chosen;
                },
                .conversationExport = std::move(saver),
                .markResultSaved = [this]() -> QCoro::Task<void> {
                    ++resultsSaved;
                    co_return;
                },
            },
            container.read(projectListProvider), current(), list(), errors(), feedback());
        return *controller_;
    }

    // The history is stored before the project is set, because setting the project is what leads
    // the list to load it. The assertion leaves only this helper when it fails, and the calling
    // test goes on.
    void open(const QString& title, QList<ChatMessage> history)
    {
        backend->history.insert(QStringLiteral("t1"), history);
        current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1"), title));
        ASSERT_TRUE(QTest::qWaitFor([&] { return list().boundScope().has_value(); }));
    }

    ExportErrorNotifier& errors() { return container.read(exportErrorProvider); }
    AppFeedbackNotifier& feedback() { return container.read(appFeedbackProvider); }

    // While this is empty the path picker answers as if the user had closed it without choosing a
    // file.
    std::optional<QString> chosenPath;
    QStringList picked;
    int resultsSaved = 0;
    std::unique_ptr<LLMChatController> controller_;
};

TEST_F(ConversationExportTest, TheMarkdownCountsTokensFromUsageFirst)
{
    struct Case {
        const char* name;
        ChatMessageChanges counts;
        const char* tokenLine;
    };
    // A null token line means that the text must have no such line. Without usage the counts that
    // exist are added: 3 + 4 gives 7, and a lone 5 gives 5. A usage total replaces that sum, so 9
    // is shown despite a prompt count of 3 and parts of 1 and 1, and a total of 0 drops the line
    // although 3 + 4 would give 7.
    const Case cases[] = {
        {"no counts at all", {}, nullptr},
        {"prompt and completion", {.promptTokens = 3, .completionTokens = 4}, "*llm.export.tokens: 7*"},
        {"only a completion count", {.completionTokens = 5}, "*llm.export.tokens: 5*"},
        {"usage total wins", {.promptTokens = 3, .usage = UsageInfo{1, 1, 9}}, "*llm.export.tokens: 9*"},
        {"usage total 0 hides the line", {.promptTokens = 3, .completionTokens = 4, .usage = UsageInfo{3, 4, 0}},
            nullptr},
    };
    setEffectiveTranslationTable(std::make_shared<KeyTable>());
    // The time is local, so the expected text holds in whatever time zone the test runs. The 890
    // milliseconds are there to show that they are cut off.
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::LocalTime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatMessage message = finishedAnswer(QStringLiteral("答\n二行")).copyWith(c.counts);
        const QString text = conversationMarkdown(QStringLiteral("周报"), {message}, at);
        // The text is put together in document order: heading and export time, the answer with its
        // line break kept, the token line if there is one, then the closing rule.
        QString expected = QStringLiteral("# 周报\n\n> llm.export.exported_at: 2026-03-04 05:06:07\n\n"
                                          "## 🤖 llm.export.role.assistant\n\n答\n二行\n");
        if (c.tokenLine)
            expected += QStringLiteral("\n") + QString::fromUtf8(c.tokenLine) + QStringLiteral("\n");
        expected += QStringLiteral("\n---\n\n");
        EXPECT_EQ(text, expected);
    }
    // Nine characters that file names may not hold on Windows are each replaced by one underscore,
    // and the letters between them stay.
    EXPECT_EQ(conversationExportFileName(QStringLiteral("a/b:c\\d*e?f\"g<h>i|j")), QStringLiteral("a_b_c_d_e_f_g_h_i_j.md"));
}

TEST_F(ConversationExportTest, OnlyAConversationWithAFinishedAnswerIsExported)
{
    auto saver = std::make_shared<ScriptedSaver>();
    // User turns and an answer still streaming are not content of their own.
    open(QStringLiteral("周报"), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问")),
                                  ChatMessage::assistantPlaceholder(QStringLiteral("t1"))});
    EXPECT_EQ(testing::waitForTask(controller(saver).exportConversation()), ConversationExportActionOutcome::noContent);
    // No current project.
    current().clear();
    EXPECT_EQ(testing::waitForTask(controller(saver).exportConversation()), ConversationExportActionOutcome::noContent);
    // Neither attempt got as far as the saver, and the check below shows that the user is not told
    // anything either.
    EXPECT_TRUE(saver->calls.isEmpty());
    EXPECT_EQ(feedback().state(), std::nullopt);
}

TEST_F(ConversationExportTest, ASavedExportHoldsTheTurnsAndIsReported)
{
    // The empty title makes the default title stand in, both for the heading and for the suggested
    // file name. The last message has stopped streaming but ended in an error, so its partial text
    // must be left out although it has content.
    open(QString(), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问")),
                        finishedAnswer(QStringLiteral("答")),
                        ChatMessage::assistantPlaceholder(QStringLiteral("t1")).copyWith(
                            {.content = QStringLiteral("半截"), .isStreaming = false, .status = MessageStatus::error})});
    // An error is put in place first, so the empty error state at the end shows that a successful
    // export clears it.
    errors().report(QStringLiteral("earlier failure"));
    QTemporaryDir dir;
    chosenPath = dir.filePath(QStringLiteral("out.md"));

    // Through the menu, with the file saver.
    testing::waitForTask(controller(nullptr).handleMenuAction(QStringLiteral("export")));

    EXPECT_EQ(picked, QStringList{QStringLiteral("llm.export.default_title.md|md")});
    QFile written(*chosenPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("# llm.export.default_title\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("## 👤 llm.export.role.user\n\n问\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("## 🤖 llm.export.role.assistant\n\n答\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("半截")));
    EXPECT_EQ(resultsSaved, 1);
    EXPECT_EQ(errors().state(), std::nullopt);
    ASSERT_TRUE(feedback().state());
    EXPECT_EQ(feedback().state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback().state()->message, QStringLiteral("llm.export.succeeded"));
}

TEST_F(ConversationExportTest, ACancelledOrFailedSaveEndsAsTheUserShouldSeeIt)
{
    // The slash in the title must not reach the file name as a path separator; the picker and the
    // saver are both expected to get a_b.md.
    open(QStringLiteral("a/b"), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问")),
                                     finishedAnswer(QStringLiteral("答"))});
    errors().report(QStringLiteral("earlier failure"));

    // No file chosen: nothing shown, the earlier text kept.
    EXPECT_EQ(testing::waitForTask(controller(nullptr).exportConversation()), ConversationExportActionOutcome::cancelled);
    EXPECT_EQ(picked, QStringList{QStringLiteral("a_b.md|md")});
    EXPECT_EQ(errors().state(), QStringLiteral("earlier failure"));
    EXPECT_EQ(feedback().state(), std::nullopt);

    // A folder that does not exist: the fixed failure text, no file left behind.
    QTemporaryDir dir;
    // The parent folder is missing, so the file cannot be opened for writing, and the export must
    // not create the folder to get around that.
    chosenPath = dir.filePath(QStringLiteral("missing/out.md"));
    EXPECT_EQ(testing::waitForTask(controller(nullptr).exportConversation()), ConversationExportActionOutcome::failed);
    EXPECT_FALSE(QFile::exists(*chosenPath));
    EXPECT_EQ(errors().state(), QStringLiteral("llm.export.failed"));
    ASSERT_TRUE(feedback().state());
    EXPECT_EQ(feedback().state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(resultsSaved, 0);

    // Another saver's failure is reported the same way, never with its own text.
    auto saver = std::make_shared<ScriptedSaver>();
    saver->failure = true;
    EXPECT_EQ(testing::waitForTask(controller(saver).exportConversation()), ConversationExportActionOutcome::failed);
    ASSERT_EQ(saver->calls.size(), 1);
    // The saver gets a title for the action itself, not the conversation's title, which shows up
    // only in the file name.
    EXPECT_EQ(saver->calls[0][1], QStringLiteral("llm.export"));
    EXPECT_EQ(saver->calls[0][2], QStringLiteral("a_b.md"));
    EXPECT_EQ(errors().state(), QStringLiteral("llm.export.failed"));
}

// With the packaged texts: a failed save names its public reason, in the text shown and in the
// error line, and never shows a placeholder unfilled.
TEST_F(ConversationExportTest, AFailedSaveNamesItsPublicReasonInThePackagedText)
{
    // Replaces the key table from SetUp() with the real Chinese texts; TearDown() removes
    // whichever table is in place.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    open(QStringLiteral("周报"), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问")),
                                  finishedAnswer(QStringLiteral("答"))});
    auto saver = std::make_shared<ScriptedSaver>();
    saver->failure = true;
    EXPECT_EQ(testing::waitForTask(controller(saver).exportConversation()), ConversationExportActionOutcome::failed);
    // The expected reason is computed from the same exception type by the same public function, so
    // the test does not depend on its exact wording. The check for an empty reason matters, since
    // otherwise the bare prefix would be enough to pass.
    const QString reason = publicErrorMessage(std::make_exception_ptr(ScriptedSaver::FileSystemLikeFailure()));
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_EQ(errors().state(), QStringLiteral("对话导出失败：") + reason);
    ASSERT_TRUE(feedback().state());
    EXPECT_EQ(feedback().state()->message, errors().state());
    EXPECT_FALSE(errors().state()->contains(QStringLiteral("secret")));
}

} // namespace
} // namespace tolvane
