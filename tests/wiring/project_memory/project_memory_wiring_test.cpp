// A forget, an import and a rebuild in the memory history dialog, as the app wires it, reload the
// current project's memory candidates and concept graph that the run workspace panel shows,
// whatever project the dialog shows; a declined or failed change reloads neither.

#include "wiring/project_memory_wiring.h"

#include "tests/features/thread_tools/memory_replies.h"
#include "tests/features/thread_tools/thread_tools_fixture.h"

#include "features/thread_tools/memory/project_memory_history_dialog.h"

#include "features/run_workspace/state/run_workspace_providers.h"
#include "features/run_workspace/state/run_workspace_reads.h"

#include "features/chat/projects/project_providers.h"

#include "core/debug/mcp_debug_keys.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tolvane::test {
namespace {

// The projects whose candidates and graph the run workspace asked for, in order.
struct Loads {
    QStringList candidates;
    QStringList graphs;
};

class ProjectMemoryWiringTest : public ThreadToolsTest {
protected:
    ProjectMemoryWiringTest() : ProjectMemoryWiringTest(std::make_shared<Loads>()) {}
    explicit ProjectMemoryWiringTest(std::shared_ptr<Loads> counted) : ThreadToolsTest(wired(counted)), loads(std::move(counted)) {}

    void SetUp() override
    {
        ThreadToolsTest::SetUp();
        watchFeedback();
        allowShownData({QStringLiteral("报告用中文")});
        ChatProject current;
        current.id = QStringLiteral("p1");
        current.threadId = QStringLiteral("t1");
        container.read(currentProjectProvider).setProject(current);
        // The run workspace panel watches both views of the current project.
        candidatesWatch = container.listen(currentProjectMemoryCandidatesProvider, nullptr, [] {});
        graphWatch = container.listen(currentProjectConceptGraphProvider, nullptr, [] {});
        container.read(currentProjectMemoryCandidatesProvider);
        container.read(currentProjectConceptGraphProvider);
        ASSERT_TRUE(pumpUntil([&] { return loads->candidates.size() == 1 && loads->graphs.size() == 1; }));
    }

    static std::vector<Override> wired(const std::shared_ptr<Loads>& loads)
    {
        auto reads = std::make_shared<RunWorkspaceReads>();
        reads->memoryCandidates = [loads](QString projectId) -> QCoro::Task<std::vector<ProjectMemory>> {
            loads->candidates.append(projectId);
            co_return std::vector<ProjectMemory>{};
        };
        reads->conceptGraph = [loads](QString projectId) -> QCoro::Task<ProjectConceptGraph> {
            loads->graphs.append(projectId);
            co_return ProjectConceptGraph{};
        };
        std::vector<Override> overrides = projectMemoryOverrides();
        overrides.push_back(runWorkspaceReadsProvider.overrideWithValue(std::shared_ptr<const RunWorkspaceReads>(reads)));
        return overrides;
    }

    // Clicks the button under `key` once it is there.
    void press(const QString& key)
    {
        ASSERT_TRUE(pumpUntil([&] { return button(key) != nullptr; })) << key.toStdString();
        button(key)->click();
    }

    std::shared_ptr<Loads> loads;
    Subscription candidatesWatch;
    Subscription graphWatch;
    QTemporaryDir files;
    std::optional<QCoro::Task<void>> opened;
};

TEST_F(ProjectMemoryWiringTest, EachChangeInTheDialogReloadsTheRunWorkspacesMemoryViews)
{
    // The dialog shows another project than the current one.
    projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文")}));
    opened.emplace(ProjectMemoryHistoryDialog::show(placed.view(), container, QStringLiteral("p2")));
    ASSERT_TRUE(pumpUntil([&] { return button(MCPDebugKeys::llmProjectMemoryForget(QStringLiteral("m1"))) != nullptr; }));

    QFile bundle(files.filePath(QStringLiteral("good.bvmemory")));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly) && bundle.write(bundleBytes()) > 0);
    bundle.close();
    const auto rebuilt = [](bool success) {
        llm::RebuildProjectMemoryIndexResponse reply;
        reply.set_success(success);
        reply.mutable_report()->set_scanned_items(1);
        reply.mutable_report()->set_content_sha256(std::string(64, 'a'));
        return reply;
    };
    const struct {
        const char* name;
        std::function<void()> change;
        int reloads;  // of each view
    } steps[] = {
        {"a forget",
         [&] {
             llm::ForgetProjectMemoryResponse forgotten;
             forgotten.set_success(true);
             projects.forgetProjectMemory.pushSuccess(forgotten);
             projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文")}));
             button(MCPDebugKeys::llmProjectMemoryForget(QStringLiteral("m1")))->click();
             press(QStringLiteral("llm_project_memory_forget_confirm"));
         },
         1},
        {"an import",
         [&] {
             pickedPath = bundle.fileName();
             projects.previewProjectMemoryImport.pushSuccess(previewReply(true));
             llm::ImportProjectMemoriesResponse applied;
             applied.set_success(true);
             *applied.mutable_applied_plan() = previewReply(true).plan();
             projects.importProjectMemories.pushSuccess(applied);
             projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文")}));
             press(QStringLiteral("llm_project_memory_import"));
             press(QStringLiteral("llm_project_memory_import_confirm"));
         },
         1},
        {"a rebuild",
         [&] {
             projects.rebuildProjectMemoryIndex.pushSuccess(rebuilt(true));
             projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文")}));
             press(QStringLiteral("llm_project_memory_rebuild"));
             press(QStringLiteral("llm_project_memory_rebuild_confirm"));
         },
         1},
        {"a rebuild the node agent refuses", [&] {
             projects.rebuildProjectMemoryIndex.pushSuccess(rebuilt(false));
             press(QStringLiteral("llm_project_memory_rebuild"));
             press(QStringLiteral("llm_project_memory_rebuild_confirm"));
         },
         0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const qsizetype candidatesBefore = loads->candidates.size();
        const qsizetype graphsBefore = loads->graphs.size();
        const qsizetype toldBefore = successes().size() + errors().size();
        step.change();
        // The change has ended once it is told, or, for a forget, which tells only a failure, once
        // its reloads began; the views reload in the same step as the history, before the telling.
        ASSERT_TRUE(pumpUntil([&] {
            return successes().size() + errors().size() > toldBefore
                || (step.reloads > 0 && loads->candidates.size() > candidatesBefore);
        }));
        EXPECT_EQ(loads->candidates.size(), candidatesBefore + step.reloads);
        EXPECT_EQ(loads->graphs.size(), graphsBefore + step.reloads);
    }
    // Always the current project's views.
    EXPECT_EQ(loads->candidates, QStringList(4, QStringLiteral("p1")));
    EXPECT_EQ(loads->graphs, QStringList(4, QStringLiteral("p1")));
}

} // namespace
} // namespace tolvane::test
