// Creating a project and adding a chapter: what the dialog's choices send, its warnings, and what
// reaches the user when the node agent refuses after the dialog has closed.

#include "features/voice_production/presentation/pages/creation/create_project_dialog.h"
#include "features/voice_production/presentation/pages/detail/add_chapter_dialog.h"
#include "features/voice_production/presentation/pages/detail/chapter_list_panel.h"
#include "features/voice_production/presentation/pages/voice_production_page.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

TEST(ProjectCreationDraft, ChoicesAndTheRequestTheyMake)
{
    ProjectCreationDraft manual;
    manual.manual = true;
    manual.filePath = QStringLiteral("/books/a.txt");   // kept, but not sent
    EXPECT_FALSE(creationWarning(manual));
    // The manual mode empties the path and turns automatic splitting off. The name stays empty,
    // because it is taken from a file only by takeFile(), and here the path was set directly.
    const ProjectCreation byHand = creationRequest(manual);
    EXPECT_EQ(byHand.filePath, QString());
    EXPECT_FALSE(byHand.autoSplit);
    EXPECT_EQ(byHand.projectName, QString());
    EXPECT_EQ(byHand.splitterType, QStringLiteral("local"));

    ProjectCreationDraft blank;
    // A path of nothing but spaces counts as no file.
    blank.filePath = QStringLiteral("   ");
    EXPECT_EQ(creationWarning(blank), QStringLiteral("请选择源文件，或切换到「手动编写」模式"));

    ProjectCreationDraft book;
    // The name is the file name up to its last dot, so "Book.Part1.epub" gives "Book.Part1", and
    // the epub extension moves the splitter to plugin.
    book.takeFile(QStringLiteral("/books/Book.Part1.epub"));
    EXPECT_EQ(book.name, QStringLiteral("Book.Part1"));
    EXPECT_EQ(book.splitter, SplitterMode::plugin);
    book.takeFile(QStringLiteral("/books/Other.txt"));   // a text file leaves the splitter, a name is kept
    EXPECT_EQ(book.name, QStringLiteral("Book.Part1"));
    EXPECT_EQ(book.splitter, SplitterMode::plugin);
    ProjectCreationDraft noDot;
    noDot.takeFile(QStringLiteral("/books/README"));
    EXPECT_EQ(noDot.name, QStringLiteral("README"));

    // The draft already has a file, so the next warning in line is the missing provider.
    book.chooseSplitter(SplitterMode::llm);
    EXPECT_EQ(creationWarning(book), QStringLiteral("请选择 AI Provider"));
    book.providerId = QStringLiteral("prov-1");
    // The provider survives a move between the llm and vlm splitters, and is dropped only on the
    // change to local at the end.
    book.chooseSplitter(SplitterMode::vlm);
    EXPECT_EQ(book.providerId, QStringLiteral("prov-1"));
    book.chooseSplitter(SplitterMode::llm);
    // Surrounding spaces are trimmed when the request is made: "  /out " is sent as "/out".
    book.outputDir = QStringLiteral("  /out ");
    book.manual = true;   // the hidden splitter and provider still go out
    const ProjectCreation llm = creationRequest(book);
    EXPECT_EQ(llm.splitterType, QStringLiteral("llm"));
    EXPECT_EQ(llm.llmProviderId, QStringLiteral("prov-1"));
    EXPECT_EQ(llm.outputDir, QStringLiteral("/out"));
    book.chooseSplitter(SplitterMode::local);
    EXPECT_FALSE(book.providerId);
}

// The container only points to the services and the services depend on the agent's channels, so
// the members must stay in this order to be torn down safely from last to first.
class VoiceProjectCreation : public ::testing::Test {
protected:
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
    ProviderContainer scope{{voiceProductionServiceProvider.overrideWithValue(&service),
        voiceProductionSynthesisProvider.overrideWithValue(&synthesis)}};

    // The dialog is looked up right after the click with no pumping, so the button has to open it
    // synchronously and as a descendant of the page. EXPECT is used because ASSERT cannot be used
    // in a function that returns a value; without a dialog the result is null.
    CreateProjectDialog* openDialog(VoiceProductionPage& page)
    {
        page.findChild<QPushButton*>(QStringLiteral("voice_new_project"))->click();
        auto* dialog = page.findChild<CreateProjectDialog*>();
        EXPECT_TRUE(dialog);
        return dialog;
    }
};

TEST_F(VoiceProjectCreation, AManualProjectIsSentAndTheListReloads)
{
    fvp::CreateProjectResponse created;
    created.mutable_project()->set_project_id("p1");
    agent.projects.CreateProjectReplies.push(UnaryReply<fvp::CreateProjectResponse>::success(created));
    VoiceProductionPage page(scope);
    page.resize(1000, 700);
    page.show();
    // The page's own first load has to be counted before anything is created. Then a count of 2
    // can only mean the reload after the creation.
    ASSERT_TRUE(test::pumpUntil([&] { return agent.projects.ListProjectsRequests.all().size() == 1; }));

    // The dialog may be deleted when it closes. The QPointer lets the later check accept either a
    // hidden dialog or one that is gone.
    QPointer<CreateProjectDialog> dialog = openDialog(page);
    dialog->create();   // file mode without a file: a warning, the dialog stays
    EXPECT_TRUE(dialog && dialog->isVisible());
    // The spaces are there to be trimmed: the request below must carry the bare name.
    dialog->findChild<QLineEdit*>(QStringLiteral("voice_create_name"))->setText(QStringLiteral(" 短篇 "));
    dialog->setManual(true);
    dialog->create();
    ASSERT_TRUE(test::pumpUntil([&] { return agent.projects.ListProjectsRequests.all().size() == 2; }));
    EXPECT_FALSE(dialog && dialog->isVisible());
    // Exactly one request in total shows that the first create(), which stopped at the warning,
    // sent nothing.
    ASSERT_EQ(agent.projects.CreateProjectRequests.all().size(), 1u);
    const auto request = agent.projects.CreateProjectRequests.all().front();
    EXPECT_EQ(request.file_path(), "");
    EXPECT_FALSE(request.auto_split());
    EXPECT_EQ(request.project_name(), "短篇");
    // The directory was left blank, and the field is then left unset, not sent as an empty string.
    EXPECT_FALSE(request.has_output_dir());
}

TEST_F(VoiceProjectCreation, ARefusalAfterClosingReachesTheFeedback)
{
    fvp::CreateProjectResponse refused;
    // The refusal travels as an error field inside a reply that succeeds as a call, so a
    // successful call alone does not mean a project was created.
    refused.mutable_error()->set_code(static_cast<brivanta::client::common::ErrorCode>(5));
    refused.mutable_error()->set_message("磁盘已满");
    agent.projects.CreateProjectReplies.push(UnaryReply<fvp::CreateProjectResponse>::success(refused));
    VoiceProductionPage page(scope);
    page.show();
    ASSERT_TRUE(test::pumpUntil([&] { return agent.projects.ListProjectsRequests.all().size() == 1; }));
    auto* dialog = openDialog(page);
    dialog->setManual(true);
    dialog->create();
    // The dialog is no longer there to show the failure, so the test waits on the application's
    // feedback state instead.
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(appFeedbackProvider).state().has_value(); }));
    EXPECT_TRUE(scope.read(appFeedbackProvider).state()->message.startsWith(QStringLiteral("创建失败: ")));
    EXPECT_EQ(agent.projects.ListProjectsRequests.all().size(), 1u);   // nothing new to show
}

TEST_F(VoiceProjectCreation, AManualProjectAddsChaptersAndReloads)
{
    fvp::GetProjectResponse project;
    project.mutable_project()->set_project_id("p1");   // no source file: written by hand
    agent.projects.GetProjectReplies.setFallback(UnaryReply<fvp::GetProjectResponse>::success(project));
    agent.projects.CreateChapterReplies.push(UnaryReply<fvp::CreateChapterResponse>::success({}));
    scope.read(selectedProjectIdProvider).setState(QStringLiteral("p1"));
    ChapterListPanel panel(scope, QStringLiteral("p1"), [](const VoiceProductionChapter&) {});
    panel.show();
    // Waited for and not looked up at once, because the reply describing the project arrives after
    // the panel is built.
    ASSERT_TRUE(test::pumpUntil([&] { return panel.findChild<QPushButton*>(QStringLiteral("voice_add_chapter")); }));

    panel.findChild<QPushButton*>(QStringLiteral("voice_add_chapter"))->click();
    auto* dialog = panel.findChild<AddChapterDialog*>();
    ASSERT_TRUE(dialog);
    // The leading space is kept on purpose: a chapter title is not trimmed, unlike a project name.
    dialog->field()->setText(QStringLiteral(" 序章"));
    dialog->add();
    // The test never loads chapters itself, so the one listing expected here is the reload that
    // follows the addition.
    ASSERT_TRUE(test::pumpUntil([&] { return agent.projects.ListChaptersRequests.all().size() == 1; }));
    ASSERT_EQ(agent.projects.CreateChapterRequests.all().size(), 1u);
    EXPECT_EQ(agent.projects.CreateChapterRequests.all().front().title(), " 序章");   // sent as typed
}

} // namespace
} // namespace tolvane::voice_production
