// The run every one-file node-agent convert page shares, seen on a page of its own whose call
// fails in ways the facade pages cannot script: a call that throws, what a run draws anew, and a
// page that goes while the output name is still being claimed.

#include "node_agent_page_fixture.h"

#include "features/convert/presentation/components/node_agent_tool.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "testing/coro/held_workers.h"

#include <QThreadPool>

#include <stdexcept>

namespace tolvane::test {
namespace {

// A text page whose call the test writes.
class ScriptedCallPage : public OneFileToolPage {
public:
    ScriptedCallPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, NodeAgentCall call)
        : OneFileToolPage(feedback, std::move(picker))
    {
        OneFileTool tool = openNodeAgentTool({"convert_text", {"t.title", "Text"}, {"t.desc", "Text to text"}, "notes",
                                              {"t.away", "away"}, "notes", {"t.drop", "Drop"}, {"t.sub", "a text"}},
                                             {QStringLiteral("txt")}, true, {.settings = [this] {
                                                 ++settingsMade;
                                                 return QList<QWidget*>();
                                             }});
        useConvertRunTexts(tool);
        tool.unknownError = QStringLiteral("failed");
        tool.wantedOutput = [](const QString& input, const QString& folder) {
            return QDir(folder).filePath(QFileInfo(input).completeBaseName() + QStringLiteral("_out.txt"));
        };
        tool.call = nodeAgentCalls(*this,
                                   {.connected = [] { return true; }, .offlineText = QStringLiteral("offline"),
                                    .thrown = {"convert_failed_msg", "转换失败: {error}"}},
                                   [call = std::move(call)] { return call; });
        tool.end.card = convertEndCard(fixedText({"t.done", "done"}));
        declare(std::move(tool));
    }

    int settingsMade = 0;
};

class NodeAgentPageRunTest : public NodeAgentPageFixture {
protected:
    ScriptedCallPage* open(NodeAgentCall call)
    {
        page = place(new ScriptedCallPage(feedback, picker, std::move(call)));
        writeBytes(dir.filePath("in/a.txt"));
        picker->files.append({dir.filePath("in/a.txt")});
        tolvane::testing::waitForTask(page->pickFile());
        return page;
    }

    ScriptedCallPage* page = nullptr;
};

// A failure nobody put in words reads as its public message in the page's wording, on the card and
// nowhere with its own text; the start button is offered again.
TEST_F(NodeAgentPageRunTest, AThrownFailureShowsItsPublicMessageNeverItsOwnText)
{
    open([](QString, QString) -> QCoro::Task<OneFileReply> {
        throw std::runtime_error("rename(/home/me/secret.tmp) failed: errno 13");
        co_return OneFileReply{};
    });
    convertToEnd(page);
    const QString expected = tolvane::tr(QStringLiteral("convert_failed_msg"), QStringLiteral("转换失败: {error}"),
                                         {{QStringLiteral("error"), publicErrorMessage(std::make_exception_ptr(std::runtime_error("x")))}});
    EXPECT_EQ(page->failure(), expected);
    EXPECT_FALSE(page->failure()->contains(QStringLiteral("secret")));
    auto* card = page->findChild<ToolResultCard*>(QStringLiteral("convert_text_result"));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isSuccess());
    EXPECT_EQ(card->content().message, expected);
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("convert_text_start"))->isEnabled());
}

// A run shows its phases in the parts the page built for its file: the settings and the bar,
// which keeps the focus through a run, stay as they were, and so do they for a second file.
TEST_F(NodeAgentPageRunTest, ARunLeavesTheSettingsAndTheBarInPlace)
{
    open([](QString, QString) -> QCoro::Task<OneFileReply> { co_return OneFileReply{.success = true}; });
    QWidget* bar = page->frame()->bottomBar();
    const int made = page->settingsMade;
    convertToEnd(page);
    ASSERT_TRUE(page->outputPath());
    EXPECT_EQ(page->frame()->bottomBar(), bar);
    EXPECT_EQ(page->settingsMade, made);
    ASSERT_NE(page->findChild<ToolResultCard*>(QStringLiteral("convert_text_result")), nullptr);

    writeBytes(dir.filePath("in/b.txt"));
    picker->files.append({dir.filePath("in/b.txt")});
    tolvane::testing::waitForTask(page->pickFile());
    EXPECT_EQ(page->chosenFile(), dir.filePath("in/b.txt"));
    EXPECT_EQ(page->settingsMade, made);
    EXPECT_EQ(page->frame()->bottomBar(), bar);
}

// Closed while its output name is still being made free, the page is told nothing, no call is sent
// and the name is let go. The workers are held while it starts: a free name found on a worker
// before the run awaits it would carry the run through its call and end within the start.
TEST_F(NodeAgentPageRunTest, ClosedWhileTheNameIsClaimedNothingIsSentOrHeld)
{
    int calls = 0;
    open([&calls](QString, QString) -> QCoro::Task<OneFileReply> {
        ++calls;
        co_return OneFileReply{.success = true};
    });
    tolvane::testing::HeldWorkers held;
    ASSERT_TRUE(page->startRun());
    ASSERT_EQ(page->run().status().phase, ToolRunPhase::claimingName);
    placed.reset();
    held.release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(HeldOutputNames::instance().names().isEmpty());
    EXPECT_EQ(feedbackMessage(), QString());
}

}  // namespace
}  // namespace tolvane::test
