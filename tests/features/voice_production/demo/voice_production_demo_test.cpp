// The voice workbench through the app's own services against the demo's node agent: a project is
// made from a text file and split into its chapters, annotating makes lines, a line is added, and
// every count a page shows (a chapter's lines in the list and in its editor, a project's chapters)
// is the count of what the editor lists. A synthesis without a speech model is refused with why.

#include "features/voice_production/data/services/voice_production_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <QFile>

#include <gtest/gtest.h>

#include <exception>

namespace tolvane {
namespace {

using testing::waitForTask;
using namespace voice_production;

class VoiceProductionDemo : public test::DemoAgentTest {
protected:
    // Each chapter's line count as the chapter list shows it, against the lines its editor lists.
    void expectChapterCountsAgree(const QString& projectId)
    {
        const ChapterPage chapters = waitForTask(service.listChapters(projectId));
        const VoiceProductionProject project = waitForTask(service.getProject(projectId));
        EXPECT_EQ(project.totalChapters, int(chapters.chapters.size()));
        int annotated = 0;
        int spoken = 0;
        for (const VoiceProductionChapter& chapter : chapters.chapters) {
            SCOPED_TRACE(chapter.title.toStdString());
            const LinePage lines = waitForTask(service.getChapterLines(chapter.chapterId));
            EXPECT_EQ(chapter.totalLines, int(lines.lines.size()));
            EXPECT_EQ(lines.total, int(lines.lines.size()));
            const int done = int(std::count_if(lines.lines.begin(), lines.lines.end(),
                [](const DialogueLine& line) { return line.synthStatus == LineStatus::completed; }));
            EXPECT_EQ(chapter.synthesizedLines, done);
            annotated += chapter.totalLines > 0;
            spoken += chapter.totalLines > 0 && done == chapter.totalLines;
        }
        EXPECT_EQ(project.processedChapters, annotated);
        EXPECT_EQ(project.synthesizedChapters, spoken);
    }

    VoiceProductionProjectService projects{channels};
    VoiceProductionEditorService editor{channels};
    VoiceProductionSynthesisService synthesis{channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
};

TEST_F(VoiceProductionDemo, TheSampleProjectsCountWhatTheirChaptersHold)
{
    const ProjectPage page = waitForTask(service.listProjects());
    ASSERT_FALSE(page.projects.empty());
    for (const VoiceProductionProject& project : page.projects) {
        SCOPED_TRACE(project.projectName.toStdString());
        expectChapterCountsAgree(project.projectId);
    }
}

TEST_F(VoiceProductionDemo, AProjectMadeFromATextFileIsSplitAnnotatedAndEdited)
{
    QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("海岛日记.txt"));
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("第一章 出海\n清晨的码头很安静。\n“今天风大吗？”\n\n第二章 上岸\n岛上只有一座灯塔。\n“我们到了。”\n");
    file.close();

    const VoiceProductionProject made = waitForTask(service.createProject({.filePath = book, .autoSplit = true}));
    EXPECT_EQ(made.projectName, QStringLiteral("海岛日记"));
    EXPECT_EQ(made.totalChapters, 2);
    const ChapterPage split = waitForTask(service.listChapters(made.projectId));
    ASSERT_EQ(split.chapters.size(), 2u);
    EXPECT_EQ(split.chapters[0].title, QStringLiteral("第一章 出海"));
    EXPECT_EQ(split.chapters[1].title, QStringLiteral("第二章 上岸"));
    EXPECT_EQ(waitForTask(service.listProjects()).projects.front().projectId, made.projectId) << "listed first";

    waitForTask(service.processAllChapters(made.projectId, {}, 0, false, 0));
    const LinePage lines = waitForTask(service.getChapterLines(split.chapters[0].chapterId));
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_EQ(lines.lines[1].text, QStringLiteral("“今天风大吗？”"));

    const DialogueLine added = waitForTask(service.insertLine(1, split.chapters[0].chapterId, made.projectId,
        QStringLiteral("旁白"), QStringLiteral("海鸥从头顶飞过。")));
    EXPECT_EQ(added.sequence, 2);
    const LinePage after = waitForTask(service.getChapterLines(split.chapters[0].chapterId));
    ASSERT_EQ(after.lines.size(), 3u);
    EXPECT_EQ(after.lines[1].lineId, added.lineId);
    waitForTask(service.updateLine({.lineId = added.lineId, .role = QStringLiteral("船长")}));
    waitForTask(service.deleteLine(after.lines[0].lineId));
    const LinePage edited = waitForTask(service.getChapterLines(split.chapters[0].chapterId));
    ASSERT_EQ(edited.lines.size(), 2u);
    EXPECT_EQ(edited.lines[0].role, QStringLiteral("船长"));
    expectChapterCountsAgree(made.projectId);

    const std::vector<RoleInfo> roles = waitForTask(service.listRoles(made.projectId));
    const auto captain = std::find_if(roles.begin(), roles.end(), [](const RoleInfo& r) { return r.role == QStringLiteral("船长"); });
    ASSERT_NE(captain, roles.end());
    EXPECT_EQ(captain->lineCount, 1);
}

TEST_F(VoiceProductionDemo, ASynthesisWithoutASpeechModelIsRefused)
{
    const TTSCapabilities speech = waitForTask(service.getTTSCapabilities());
    EXPECT_FALSE(speech.available);
    EXPECT_THROW(waitForTask(service.synthesizeAll(QStringLiteral("vp-1"), {})), std::exception);
}

} // namespace
} // namespace tolvane
