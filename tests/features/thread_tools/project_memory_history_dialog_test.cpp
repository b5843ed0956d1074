// The memory history against the fake node agent: the four refused bundle files (each shown as
// its safe text, nothing sent past the refusal), a confirmed import of exactly the previewed
// plan, a cancelled pick, the bounded file read, forget, and how a card shows its memory.

#include "thread_tools_fixture.h"
#include "memory_replies.h"

#include "features/thread_tools/memory/memory_history_item.h"
#include "features/thread_tools/memory/project_memory_history_dialog.h"

#include "features/llm/data/common/llm_request_error.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/services/public_error_message.h"
#include "core/widgets/text/elided_label.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QTemporaryDir>

namespace tolvane::test {
namespace {

// Each test gets its own temporary folder for bundle files, removed with the fixture. The members
// here are destroyed before those of the base class, so the dialog's task goes before the window
// and container it was started with.
class MemoryHistoryTest : public ThreadToolsTest {
protected:
    void SetUp() override
    {
        ThreadToolsTest::SetUp();
        watchFeedback();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder to write to.
        ASSERT_TRUE(files.isValid());
    }

    // The file is closed when out goes out of scope, so the bytes are on disk by the time the
    // caller has the path. EXPECT is used because the ASSERT macros cannot return from a function
    // that gives back a value.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // The task is kept in the fixture so that it outlives this call while the dialog is open. The
    // result is null if no dialog was created, which the tests assert against first.
    ProjectMemoryHistoryDialog* open()
    {
        opened.emplace(ProjectMemoryHistoryDialog::show(placed.view(), container, QStringLiteral("p1")));
        return placed.view()->window()->findChild<ProjectMemoryHistoryDialog*>(QStringLiteral("llm_project_memory_history_dialog"));
    }

    // Null as long as no card for this id exists, so tests poll it to see when a listing has been
    // shown or a memory has gone.
    QWidget* card(const QString& id) const
    {
        return placed.view()->window()->findChild<QWidget*>(MCPDebugKeys::llmProjectMemoryHistoryItem(id));
    }

    QTemporaryDir files;
    std::optional<QCoro::Task<void>> opened;
};

TEST_F(MemoryHistoryTest, EveryBadBundleFileIsRefusedWithItsSafeTextAndNothingIsImported)
{
    // The memory's Chinese text is data and not interface wording, so it is named here for the
    // check on the shown language.
    test::allowShownData({QStringLiteral("报告用中文")});
    projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文")}));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return card(QStringLiteral("m1")) != nullptr; }));
    // One preview reply is queued for four files: the first three must be refused before any call,
    // and the last is refused because of what this reply says.
    projects.previewProjectMemoryImport.pushSuccess(previewReply(false));

    // Sizes 0 and 524,289 lie just outside the accepted 1 to 524,288 bytes. The third file has an
    // allowed size but does not parse, and the fourth parses but gets the plan that asks for no
    // confirmation. The expected text is derived from an exception, so the cases do not repeat the
    // shown wording.
    const struct {
        QString name;
        QByteArray bytes;
        std::exception_ptr refusal;
    } cases[] = {
        {QStringLiteral("empty.bvmemory"), QByteArray(),
            std::make_exception_ptr(LlmRequestError("Invalid project memory import file size"))},
        {QStringLiteral("large.bvmemory"), QByteArray(524'289, '\x0a'),
            std::make_exception_ptr(LlmRequestError("Invalid project memory import file size"))},
        {QStringLiteral("text.bvmemory"), QByteArray("\xff\xff\xff not a bundle"),
            std::make_exception_ptr(LlmRequestError("Invalid project memory protobuf bundle"))},
        {QStringLiteral("unsafe.bvmemory"), bundleBytes(),
            std::make_exception_ptr(LlmReplyError("Unsafe project memory import projection"))},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name.toStdString());
        // Messages pile up across the loop, so each case waits for one more than it started with.
        const qsizetype before = errors().size();
        pickedPath = file(bad.name, bad.bytes);
        button(QStringLiteral("llm_project_memory_import"))->click();
        ASSERT_TRUE(pumpUntil([&] { return errors().size() == before + 1; }));
        EXPECT_EQ(errors().last(), publicErrorMessage(bad.refusal));
    }
    // Only the well-formed bundle reached the node agent, and it was never imported.
    EXPECT_EQ(projects.previewProjectMemoryImport.requests().size(), 1u);
    EXPECT_TRUE(projects.importProjectMemories.requests().empty());
    // A refused file never gets as far as the question whether to import it.
    EXPECT_EQ(button(QStringLiteral("llm_project_memory_import_confirm")), nullptr);
}

TEST_F(MemoryHistoryTest, AConfirmedImportCarriesThePreviewedPlanAndReloadsTheHistory)
{
    test::allowShownData({QStringLiteral("季度报告按月拆分")});
    test::allowShownData({QStringLiteral("报告用中文")});
    projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文")}));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return card(QStringLiteral("m1")) != nullptr; }));

    // Nothing chosen: no call, no message.
    pickedPath.reset();
    button(QStringLiteral("llm_project_memory_import"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(projects.previewProjectMemoryImport.requests().empty());

    pickedPath = file(QStringLiteral("good.bvmemory"), bundleBytes());
    // Queued only now, after the cancelled pick, so the one reply belongs to the good file.
    projects.previewProjectMemoryImport.pushSuccess(previewReply(true));
    button(QStringLiteral("llm_project_memory_import"))->click();
    ASSERT_TRUE(pumpUntil([&] { return button(QStringLiteral("llm_project_memory_import_confirm")) != nullptr; }));
    // The values are those of previewReply: 3 entries, 2 new, 1 duplicate, 30 days. The check
    // below shows that the translated text keeps a place for the digest.
    const QString message = tolvane::tr(QStringLiteral("llm.memory_import.confirm_message"), std::nullopt,
        {{QStringLiteral("total"), 3}, {QStringLiteral("new"), 2}, {QStringLiteral("duplicate"), 1},
            {QStringLiteral("digest"), QStringLiteral("bundle-digest")}, {QStringLiteral("days"), 30}});
    EXPECT_TRUE(message.contains(QStringLiteral("bundle-digest")));
    shoot(QStringLiteral("memory_import_confirm"));

    // The reply names the same plan that was previewed and the one memory it added.
    llm::ImportProjectMemoriesResponse applied;
    applied.set_success(true);
    *applied.mutable_applied_plan() = previewReply(true).plan();
    *applied.add_imported_memories() = memoryItem("m2", "季度报告按月拆分");
    projects.importProjectMemories.pushSuccess(applied);
    // The second listing is queued before the click, because the import and the reload both follow
    // from it with no further step in the test.
    projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文"), memoryItem("m2", "季度报告按月拆分")}));
    button(QStringLiteral("llm_project_memory_import_confirm"))->click();
    ASSERT_TRUE(pumpUntil([&] { return card(QStringLiteral("m2")) != nullptr; }));

    ASSERT_EQ(projects.importProjectMemories.requests().size(), 1u);
    const auto sent = projects.importProjectMemories.requests().front();
    // The request must carry the plan's digest and not the bundle's, which is why the preview
    // gives the two different values. It ties the import to the plan the user was shown.
    EXPECT_EQ(sent.expected_plan_sha256(), "plan-a");
    EXPECT_TRUE(sent.confirmed());
    // Comparing the whole list also rules out a second message.
    EXPECT_EQ(successes(), QStringList{tolvane::tr(QStringLiteral("llm.memory_import.succeeded"))});
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(MemoryHistoryTest, ADeclinedRebuildSendsNothingAndAConfirmedOneReportsItsCounts)
{
    test::allowShownData({QStringLiteral("报告用中文")});
    projects.listProjectMemories.pushSuccess(historyOf({}));
    ASSERT_NE(open(), nullptr);
    // The label may exist while hidden, so the wait asks for it to be visible as well.
    ASSERT_TRUE(pumpUntil([&] { return button<QLabel>(QStringLiteral("llm_memory_history_empty")) != nullptr
            && button<QLabel>(QStringLiteral("llm_memory_history_empty"))->isVisible(); }));

    button(QStringLiteral("llm_project_memory_rebuild"))->click();
    ASSERT_TRUE(pumpUntil([&] { return button(QStringLiteral("llm_project_memory_rebuild_confirm")) != nullptr; }));
    // The confirmation's other button declines.
    QPushButton* decline = nullptr;
    // The cancel button is found by its text. Other buttons with that text may exist in the
    // window, so hidden ones are skipped.
    for (QPushButton* candidate : placed.view()->window()->findChildren<QPushButton*>()) {
        if (candidate->isVisible() && candidate->text() == tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")))
            decline = candidate;
    }
    ASSERT_NE(decline, nullptr);
    decline->click();
    // The confirm button disappearing shows that the question was closed, and only then is the
    // absence of a request checked.
    ASSERT_TRUE(pumpUntil([&] { return button(QStringLiteral("llm_project_memory_rebuild_confirm")) == nullptr; }));
    EXPECT_TRUE(projects.rebuildProjectMemoryIndex.requests().empty());

    llm::RebuildProjectMemoryIndexResponse rebuilt;
    rebuilt.set_success(true);
    // The two counts differ, so a message that swapped them would not match. The digest has 64
    // characters, the length of a SHA-256 in hex.
    rebuilt.mutable_report()->set_scanned_items(12);
    rebuilt.mutable_report()->set_repaired_normalized_items(3);
    rebuilt.mutable_report()->set_content_sha256(std::string(64, 'a'));
    projects.rebuildProjectMemoryIndex.pushSuccess(rebuilt);
    // The first listing was empty, so the card for m1 can appear only if the history is listed
    // again after the rebuild.
    projects.listProjectMemories.pushSuccess(historyOf({memoryItem("m1", "报告用中文")}));
    button(QStringLiteral("llm_project_memory_rebuild"))->click();
    ASSERT_TRUE(pumpUntil([&] { return button(QStringLiteral("llm_project_memory_rebuild_confirm")) != nullptr; }));
    button(QStringLiteral("llm_project_memory_rebuild_confirm"))->click();
    ASSERT_TRUE(pumpUntil([&] { return card(QStringLiteral("m1")) != nullptr; }));
    EXPECT_EQ(successes(), QStringList{tolvane::tr(QStringLiteral("llm.memory_rebuild.succeeded"), std::nullopt,
        {{QStringLiteral("scanned"), 12}, {QStringLiteral("repaired"), 3}})});
    // The question was opened twice and one request went out, the confirmed one.
    EXPECT_EQ(projects.rebuildProjectMemoryIndex.requests().size(), 1u);
}

// Reading a bundle is a free function, so this test needs no dialog and no fixture.
TEST(MemoryBundleFile, IsReadOnlyWithinTheImportLimit)
{
    QTemporaryDir dir;
    // The size doubles as the file name, so every size gets a file of its own.
    const auto write = [&](qint64 size) {
        const QString path = dir.filePath(QString::number(size));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(size, 'x'));
        return path;
    };
    EXPECT_EQ(testing::waitForTask(readMemoryBundleFile(write(1))).size(), 1);
    // 524,288 bytes is the last size accepted; the list below starts again one byte higher.
    EXPECT_EQ(testing::waitForTask(readMemoryBundleFile(write(524'288))).size(), 524'288);
    // Below the lower end, one byte over the limit, and far over it at 8,388,608 bytes.
    for (qint64 refused : {qint64(0), qint64(524'289), qint64(8 * 1024 * 1024)}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(testing::waitForTask(readMemoryBundleFile(write(refused))), LlmRequestError);
    }
    // A file that cannot be opened is a different failure from a wrong size, so the size refusal's
    // type is not asked for here.
    EXPECT_THROW(testing::waitForTask(readMemoryBundleFile(dir.filePath(QStringLiteral("missing")))), std::runtime_error);
}

TEST_F(MemoryHistoryTest, CardsShowStatusReasonAndReplacementAndForgetReloads)
{
    test::allowShownData({QStringLiteral("图表使用公司配色"), QStringLiteral("季度报告按月拆分"), QStringLiteral("旧的报告格式")});
    auto revoked = memoryItem("m1", "旧的报告格式");
    revoked.set_status(llm::WORKSPACE_MEMORY_STATUS_REVOKED);
    revoked.set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED);
    revoked.set_revoked_at(50);
    // The memory has links in both directions: m2 replaced it, and it replaced m0 itself. The card
    // must name m2, as checked further down.
    revoked.set_superseded_by_item_id("m2");
    revoked.set_supersedes_item_id("m0");
    auto expired = memoryItem("m2", "季度报告按月拆分");
    // The status stays active and just the expiry time lies far in the past, so the card has to
    // work out "expired" from the time and not from the status.
    expired.set_expires_at(1);
    // No expiry is set here, and the unset field reads as zero. The card must still show the
    // memory as active and not as long expired.
    auto lasting = memoryItem("m3", "图表使用公司配色");
    lasting.set_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_VERIFIED);
    projects.listProjectMemories.pushSuccess(historyOf({revoked, expired, lasting}));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return card(QStringLiteral("m3")) != nullptr; }));
    shoot(QStringLiteral("memory_history"));

    // Each part of a card is found by its object name inside that card, so a part on another card
    // cannot satisfy the check.
    const auto has = [&](const char* id, const char* key) {
        return card(QString::fromLatin1(id))->findChild<QWidget*>(QString::fromLatin1(key)) != nullptr;
    };
    EXPECT_TRUE(has("m1", "llm_memory_status_revoked"));
    EXPECT_TRUE(has("m1", "llm_memory_reason"));
    EXPECT_TRUE(has("m2", "llm_memory_status_expired"));
    // The reason belongs to a revocation; an expired memory shows none.
    EXPECT_FALSE(has("m2", "llm_memory_reason"));
    EXPECT_TRUE(has("m3", "llm_memory_status_active"));
    EXPECT_FALSE(has("m3", "llm_memory_replacement"));
    const auto* replacement = card(QStringLiteral("m1"))->findChild<ElidedLabel*>(QStringLiteral("llm_memory_replacement"));
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->text(), tolvane::tr(QStringLiteral("llm.memory_history.replaced_by"), std::nullopt,
        {{QStringLiteral("id"), QStringLiteral("m2")}}));

    llm::ForgetProjectMemoryResponse forgotten;
    forgotten.set_success(true);
    projects.forgetProjectMemory.pushSuccess(forgotten);
    // The listing after the forget leaves out m3, so its card goes through the reload.
    projects.listProjectMemories.pushSuccess(historyOf({revoked, expired}));
    button(MCPDebugKeys::llmProjectMemoryForget(QStringLiteral("m3")))->click();
    ASSERT_TRUE(pumpUntil([&] { return button(QStringLiteral("llm_project_memory_forget_confirm")) != nullptr; }));
    button(QStringLiteral("llm_project_memory_forget_confirm"))->click();
    // During a reload the list might hold no cards for a moment, so the wait also asks for m1 to
    // be there.
    ASSERT_TRUE(pumpUntil([&] { return card(QStringLiteral("m3")) == nullptr && card(QStringLiteral("m1")) != nullptr; }));
    ASSERT_EQ(projects.forgetProjectMemory.requests().size(), 1u);
    EXPECT_EQ(projects.forgetProjectMemory.requests().front().item_id(), "m3");
}

} // namespace
} // namespace tolvane::test
