// A knowledge-base import through the app's own services against the demo's node agent: the files
// named are taken into the base, the import's progress runs to its end, and the base then lists
// them indexed, its counts and its file list's figures agreeing.

#include "features/knowledge/data/admin/knowledge_base_grpc_service.h"
#include "features/knowledge/data/files/kb_file_grpc_service.h"
#include "features/knowledge/data/ingest/kb_ingest_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using testing::waitForTask;
namespace kb = brivanta::facade::knowledge;

class KnowledgeImportDemo : public test::DemoAgentTest {
protected:
    void SetUp() override
    {
        // A file takes 40 ms instead of the demo's readable pace.
        agent.setEnvironment(QStringLiteral("FAKE_NODE_AGENT_KNOWLEDGE_FILE_MS"), QStringLiteral("40"));
        test::DemoAgentTest::SetUp();
    }

    int documentsOf(const std::string& id)
    {
        const auto listing = waitForTask(bases.listKnowledgeBases());
        const auto found = std::find_if(listing.bases.begin(), listing.bases.end(),
            [&](const kb::KnowledgeBaseInfo& base) { return base.knowledge_base_id() == id; });
        return found == listing.bases.end() ? -1 : found->document_count();
    }

    KnowledgeBaseGrpcService bases{channels};
    KBFileGrpcService files{channels};
    KBIngestGrpcService ingest{channels};
};

TEST_F(KnowledgeImportDemo, ImportedFilesAreListedByTheBaseOnceTheImportEnds)
{
    QTemporaryDir folder;
    std::vector<LocalPathEntry> entries;
    for (const char* name : {"c.pdf", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(9000, 'x'));
        entries.push_back({file.fileName().toStdString(), name, {}});
    }
    const std::string base = "kb-research";
    const int before = documentsOf(base);
    std::size_t next = 0;
    const BatchSubmitResult submitted = waitForTask(ingest.importLocalPaths(base, "import-1",
        [&]() -> std::optional<LocalPathEntry> { return next < entries.size() ? std::optional(entries[next++]) : std::nullopt; }));
    EXPECT_EQ(submitted.accepted, 2);
    ASSERT_FALSE(submitted.batchTaskId.empty());
    // While it runs, the base already lists what it took in.
    EXPECT_EQ(documentsOf(base), before + 2);

    std::vector<IngestBatchProgress> seen;
    bool ended = false;
    auto stream = ingest.watchIngestProgress(submitted.batchTaskId, base,
        [&](const IngestBatchProgress& p) { seen.push_back(p); }, [&](const CallStatus& end) { ended = end.ok(); });
    ASSERT_TRUE(test::pumpUntil([&] { return ended; }));
    ASSERT_FALSE(seen.empty());
    for (const IngestBatchProgress& p : seen)
        EXPECT_EQ(p.pendingCount + p.processingCount + p.completedCount, 2);
    EXPECT_EQ(seen.back().completedCount, 2);
    EXPECT_EQ(seen.back().progressPercent, 100.0);

    const auto listed = waitForTask(files.listKnowledgeBaseFiles(base));
    EXPECT_EQ(listed.files_size(), before + 2);
    EXPECT_EQ(listed.completed_count(), before + 2);
    EXPECT_EQ(listed.index_health().text_ready_count(), before + 2);
    for (const char* name : {"c.pdf", "notes.txt"}) {
        EXPECT_TRUE(std::any_of(listed.files().begin(), listed.files().end(),
            [&](const kb::KBFileInfo& f) { return f.file_name() == name && f.status() == kb::FILE_STATUS_COMPLETED; }))
            << name;
    }
}

} // namespace
} // namespace tolvane
