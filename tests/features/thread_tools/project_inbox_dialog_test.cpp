// The project inbox against the fake node agent's paging inbox: pages of 20 with load more, the
// badge's reported total, a filter change starting again from the first page, one mark at a
// time, opening the other side of a collaboration message, and the refusal of read marks over
// 100 ids.

#include "thread_tools_fixture.h"

#include "core/widgets/feedback/count_badge.h"
#include "features/thread_tools/inbox/project_inbox_dialog.h"

#include "features/llm/data/common/llm_request_error.h"

#include "core/debug/mcp_debug_keys.h"

#include "testing/fake_node_agent/reply_gate.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>

namespace tolvane::test {
namespace {

llm::ProjectInboxItem inboxItem(int n, llm::ProjectInboxItemKind kind = llm::PROJECT_INBOX_ITEM_KIND_GOAL)
{
    llm::ProjectInboxItem item;
    item.set_item_id("i" + std::to_string(n));
    item.set_project_id("p1");
    item.set_kind(kind);
    item.set_attention_kind(llm::PROJECT_INBOX_ATTENTION_KIND_WAITING_USER);
    item.set_read_status(llm::PROJECT_INBOX_READ_STATUS_UNREAD);
    item.set_thread_id("t" + std::to_string(n));
    item.set_display_text("目标 " + std::to_string(n) + " 等待确认预算");
    return item;
}

class InboxDialogTest : public ThreadToolsTest {
protected:
    void SetUp() override
    {
        ThreadToolsTest::SetUp();
        watchFeedback();
        project.id = QStringLiteral("p1");
        project.threadId = QStringLiteral("t-current");
    }

    ProjectInboxDialog* open()
    {
        opened.emplace(ProjectInboxDialog::show(placed.view(), container, project));
        auto* dialog = placed.view()->window()->findChild<ProjectInboxDialog*>(QStringLiteral("llm_project_inbox"));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    bool settled(ProjectInboxDialog* dialog) { return !dialog->isLoading() && !dialog->isLoadingMore(); }

    QToolButton* markButton(int n) { return button<QToolButton>(MCPDebugKeys::llmProjectInboxMarkRead(QStringLiteral("i%1").arg(n))); }
    QToolButton* openButton(const QString& id) { return button<QToolButton>(MCPDebugKeys::llmProjectInboxOpen(id)); }

    ChatProject project;
    std::optional<QCoro::Task<void>> opened;
};

TEST_F(InboxDialogTest, PagesOfTwentyUntilTheTokenRunsOutAndAFilterStartsOver)
{
    test::allowShownData({QStringLiteral("目标"), QStringLiteral("等待确认预算")});
    std::vector<llm::ProjectInboxItem> held;
    for (int n = 0; n < 45; ++n)
        held.push_back(inboxItem(n, n % 3 == 0 ? llm::PROJECT_INBOX_ITEM_KIND_SUB_AGENT : llm::PROJECT_INBOX_ITEM_KIND_GOAL));
    inbox.holdItems(held);
    ProjectInboxDialog* dialog = open();
    const auto loadMore = [&] { return button(QStringLiteral("llm_project_inbox_load_more")); };
    ASSERT_TRUE(pumpUntil([&] { return settled(dialog) && dialog->itemCount() == 20; }));
    ASSERT_NE(loadMore(), nullptr);
    auto* badge = dialog->findChild<CountBadge*>(QStringLiteral("llm_project_inbox_unread_count"));
    EXPECT_TRUE(badge->isVisibleTo(dialog));
    EXPECT_EQ(badge->text(), QStringLiteral("45"));   // the reported total, not the loaded rows
    shoot(QStringLiteral("inbox"));

    for (int expected : {40, 45}) {
        loadMore()->click();
        ASSERT_TRUE(pumpUntil([&] { return settled(dialog) && dialog->itemCount() == expected; }));
    }
    EXPECT_EQ(loadMore(), nullptr);
    const auto listings = inbox.listings();
    ASSERT_EQ(listings.size(), 3u);
    EXPECT_EQ(listings[1].page_token(), "20");
    EXPECT_EQ(listings[2].page_token(), "40");
    EXPECT_EQ(listings[0].page_size(), 20);

    // Back with a next page, a kind filter asks for the first page of that kind.
    button(QStringLiteral("llm_project_inbox_filter_sub_agent"))->click();
    ASSERT_TRUE(pumpUntil([&] { return inbox.listings().size() == 4 && settled(dialog); }));
    const auto filtered = inbox.listings().back();
    EXPECT_TRUE(filtered.page_token().empty());
    ASSERT_EQ(filtered.kinds_size(), 1);
    EXPECT_EQ(filtered.kinds(0), llm::PROJECT_INBOX_ITEM_KIND_SUB_AGENT);
    EXPECT_EQ(dialog->itemCount(), 15);
    EXPECT_EQ(loadMore(), nullptr);
}

// A node agent whose third page hands back the second page's token again: asking on would bring
// the second page's items once more. The listing ends there, says so, and shows no item twice.
TEST_F(InboxDialogTest, AListingThatRepeatsAPageTokenEndsWithoutShowingAnItemTwice)
{
    test::allowShownData({QStringLiteral("目标"), QStringLiteral("等待确认预算")});
    const auto pageOf = [](int first, const std::string& next) {
        llm::ListProjectInboxResponse page;
        page.set_success(true);
        for (int n = first; n < first + 20; ++n)
            *page.add_items() = inboxItem(n);
        page.set_next_page_token(next);
        page.set_unread_count(60);
        return page;
    };
    for (const auto& page : {pageOf(0, "p2"), pageOf(20, "p3"), pageOf(40, "p2")})
        inbox.listProjectInbox.push(UnaryReply<llm::ListProjectInboxResponse>::success(page));
    // What the node agent answers a page token it handed out before: the same page again.
    inbox.listProjectInbox.setFallback(UnaryReply<llm::ListProjectInboxResponse>::success(pageOf(20, "p3")));
    ProjectInboxDialog* dialog = open();
    const auto loadMore = [&] { return button(QStringLiteral("llm_project_inbox_load_more")); };
    ASSERT_TRUE(pumpUntil([&] { return settled(dialog) && dialog->itemCount() == 20; }));
    for (int asked = 1; loadMore() != nullptr && asked <= 4; ++asked) {
        loadMore()->click();
        ASSERT_TRUE(pumpUntil([&] { return settled(dialog) && inbox.listings().size() == std::size_t(asked) + 1; }));
    }
    EXPECT_EQ(loadMore(), nullptr);
    EXPECT_EQ(inbox.listings().size(), 3u);
    EXPECT_EQ(inbox.listings().back().page_token(), "p3");
    // The page that handed back an old token is not to be trusted: the first two stay.
    EXPECT_EQ(dialog->itemCount(), 40);
    EXPECT_NE(markButton(39), nullptr);
    EXPECT_EQ(markButton(40), nullptr);
    EXPECT_EQ(errors(), QStringList{tolvane::tr(QStringLiteral("llm.project_inbox.load_failed"))});
}

TEST_F(InboxDialogTest, OneMarkAtATimeThenTheFirstPageReloadsWithTheNewCount)
{
    test::allowShownData({QStringLiteral("目标"), QStringLiteral("等待确认预算")});
    auto read = inboxItem(2);
    read.set_read_status(llm::PROJECT_INBOX_READ_STATUS_READ);
    auto unlinked = inboxItem(3);
    unlinked.clear_thread_id();
    inbox.holdItems({inboxItem(0), inboxItem(1), read, unlinked});
    ProjectInboxDialog* dialog = open();
    ASSERT_TRUE(pumpUntil([&] { return settled(dialog) && dialog->itemCount() == 4; }));
    EXPECT_EQ(markButton(2), nullptr);   // already read
    EXPECT_EQ(openButton(QStringLiteral("i3")), nullptr);   // nothing to open

    auto gate = std::make_shared<ReplyGate>();
    llm::MarkProjectInboxItemsReadResponse marked;
    marked.set_success(true);
    marked.set_unread_count(2);
    inbox.markRead.push(UnaryReply<llm::MarkProjectInboxItemsReadResponse>::success(marked, gate));
    markButton(0)->click();
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    EXPECT_EQ(dialog->markingItemId(), QStringLiteral("i0"));
    EXPECT_FALSE(markButton(0)->isEnabled());
    markButton(1)->click();   // enabled, but a mark is running
    QCoreApplication::processEvents();
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return dialog->markingItemId().isEmpty() && settled(dialog); }));
    ASSERT_EQ(inbox.readMutations().size(), 1u);
    EXPECT_EQ(inbox.readMutations()[0].item_ids(0), "i0");
    EXPECT_EQ(inbox.listings().size(), 2u);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(InboxDialogTest, ACollaborationItemOpensItsSourceThreadAndAGoneThreadNothing)
{
    test::allowShownData({QStringLiteral("目标"), QStringLiteral("等待确认预算")});
    auto fromPeer = inboxItem(0, llm::PROJECT_INBOX_ITEM_KIND_COLLABORATION);
    fromPeer.mutable_collaboration()->set_source_thread_id("t-peer");
    auto fromHere = inboxItem(1, llm::PROJECT_INBOX_ITEM_KIND_COLLABORATION);
    fromHere.mutable_collaboration()->set_source_thread_id("t-current");
    auto archived = inboxItem(2);
    inbox.holdItems({fromPeer, fromHere, archived});
    ProjectInboxDialog* dialog = open();
    ASSERT_TRUE(pumpUntil([&] { return settled(dialog) && dialog->itemCount() == 3; }));

    pushThreads({userThread("t-current", "p1"), userThread("t-peer", "p1"), userThread("t1", "p1")});
    openButton(QStringLiteral("i2"))->click();   // t2 is no longer among the active threads
    ASSERT_TRUE(pumpUntil([&] { return threads.listThreads.requests().size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(selected.empty());
    EXPECT_NE(placed.view()->window()->findChild<ProjectInboxDialog*>(), nullptr);
    EXPECT_EQ(threads.listThreads.requests()[0].lifecycle_filter(), llm::THREAD_LIFECYCLE_FILTER_ACTIVE);

    pushThreads({userThread("t-current", "p1"), userThread("t-peer", "p1"), userThread("t1", "p1")});
    openButton(QStringLiteral("i1"))->click();   // from the thread shown: its own thread
    ASSERT_TRUE(pumpUntil([&] { return selected.size() == 1; }));
    EXPECT_EQ(selected[0].second, "t1");
    // The dialog closes once the thread is open; gone before the next one opens, so that the next
    // clicks reach the new dialog's rows.
    ASSERT_TRUE(pumpUntil([&] { return placed.view()->window()->findChild<ProjectInboxDialog*>() == nullptr; }));

    pushThreads({userThread("t-current", "p1"), userThread("t-peer", "p1")});
    opened.emplace(ProjectInboxDialog::show(placed.view(), container, project));
    ASSERT_TRUE(pumpUntil([&] { return openButton(QStringLiteral("i0")) != nullptr; }));
    openButton(QStringLiteral("i0"))->click();
    ASSERT_TRUE(pumpUntil([&] { return selected.size() == 2; }));
    EXPECT_EQ(selected[1], std::make_pair(QStringLiteral("p1"), std::string("t-peer")));
    ASSERT_TRUE(pumpUntil([&] { return placed.view()->window()->findChild<ProjectInboxDialog*>() == nullptr; }));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(InboxDialogTest, ReadMarksOverOneHundredIdsAreRefusedBeforeAnyCall)
{
    QStringList ids;
    for (int n = 0; n < 101; ++n)
        ids.append(QStringLiteral("i%1").arg(n));
    EXPECT_THROW(testing::waitForTask(inboxOperations.markProjectInboxItemsRead(ids, QStringLiteral("p1"))), LlmRequestError);
    EXPECT_TRUE(inbox.readMutations().empty());

    inbox.holdItems({inboxItem(0)});
    ids.removeLast();
    EXPECT_EQ(testing::waitForTask(inboxOperations.markProjectInboxItemsRead(ids, QStringLiteral("p1"))), 0);
    ASSERT_EQ(inbox.readMutations().size(), 1u);
    EXPECT_EQ(inbox.readMutations()[0].item_ids_size(), 100);
}

} // namespace
} // namespace tolvane::test
