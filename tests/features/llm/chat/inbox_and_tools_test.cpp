// The project inbox (checked queries and read mutations, pages on demand, its deadline) and the
// tool catalogue, against the fake node agent.

#include "features/llm/data/inbox/inbox_item_reading.h"
#include "features/llm/data/inbox/inbox_pager.h"
#include "features/llm/data/inbox/inbox_requests.h"
#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/inbox/project_inbox_grpc_service.h"
#include "features/llm/data/tools/tool_catalog.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_project_inbox_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;
namespace common = brivanta::client::common;

TEST(InboxRequests, QueriesAreCheckedBeforeSending)
{
    const auto request = InboxRequests::listPage({" p1 ", llm::PROJECT_INBOX_ITEM_KIND_GOAL, true}, "tok");
    EXPECT_EQ(request.project_id(), "p1");
    ASSERT_EQ(request.kinds_size(), 1);
    EXPECT_EQ(request.kinds(0), llm::PROJECT_INBOX_ITEM_KIND_GOAL);
    EXPECT_TRUE(request.unread_only());
    EXPECT_EQ(request.page_size(), 20);
    EXPECT_EQ(request.page_token(), "tok");
    EXPECT_EQ(InboxRequests::listPage({"p1"}).kinds_size(), 0);

    const ProjectInboxQuery refused[] = {
        {"  "},
        {"p1", llm::PROJECT_INBOX_ITEM_KIND_UNSPECIFIED},
        {"p1", static_cast<llm::ProjectInboxItemKind>(42)},
    };
    for (const auto& query : refused) {
        try {
            InboxRequests::listPage(query);
            ADD_FAILURE() << "query sent";
        } catch (const LlmRequestError& error) {
            EXPECT_STREQ(error.what(), "invalid project inbox query");
        }
    }
}

QStringList ids(int count, const QString& prefix = QStringLiteral("i"))
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

TEST(InboxRequests, ReadMutationsCountCleanedIds)
{
    struct Case {
        const char* name;
        QString project;
        QStringList itemIds;
        int sent;   // -1: refused
    };
    const Case cases[] = {
        {"one id", "p", {" a "}, 1},
        {"hundred ids", "p", ids(100), 100},
        {"hundred and one ids, two equal once trimmed", "p", ids(100) << QStringLiteral(" i7 "), 100},
        {"empty and repeated ids dropped", "p", {"a", "", " ", "a", "b"}, 2},
        {"hundred and one distinct ids", "p", ids(101), -1},
        {"only empty ids", "p", {" ", ""}, -1},
        {"blank project", " ", {"a"}, -1},
    };
    for (const auto& c : cases) {
        if (c.sent < 0) {
            try {
                InboxRequests::markRead(c.project, c.itemIds);
                ADD_FAILURE() << c.name;
            } catch (const LlmRequestError& error) {
                EXPECT_STREQ(error.what(), "invalid project inbox read mutation") << c.name;
            }
            continue;
        }
        const auto request = InboxRequests::markRead(c.project, c.itemIds);
        EXPECT_EQ(request.item_ids_size(), c.sent) << c.name;
        EXPECT_EQ(request.project_id(), c.project.trimmed().toStdString());
        for (const auto& id : request.item_ids())
            EXPECT_EQ(QString::fromStdString(id).trimmed().toStdString(), id) << c.name;
    }
}

TEST(InboxItemReading, CollaborationItemsOpenTheSendingThread)
{
    llm::ProjectInboxItem item;
    item.set_thread_id("t-item");
    item.set_kind(llm::PROJECT_INBOX_ITEM_KIND_COLLABORATION);
    EXPECT_EQ(InboxItemReading::threadToOpen(item, "t-here"), "t-item");
    item.mutable_collaboration()->set_source_thread_id("t-source");
    EXPECT_EQ(InboxItemReading::threadToOpen(item, "t-here"), "t-source");
    EXPECT_EQ(InboxItemReading::threadToOpen(item, "t-source"), "t-item");
    item.set_kind(llm::PROJECT_INBOX_ITEM_KIND_GOAL);
    EXPECT_EQ(InboxItemReading::threadToOpen(item, "t-here"), "t-item");
}

class InboxServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&inbox);
        server.start();
        channels.connectTo(server);
    }

    static llm::ListProjectInboxResponse page(const std::string& next, int unread = 0)
    {
        llm::ListProjectInboxResponse response;
        response.set_success(true);
        response.add_items()->set_item_id("i" + next);
        response.set_next_page_token(next);
        response.set_unread_count(unread);
        return response;
    }

    test::FakeProjectInboxService inbox;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

TEST_F(InboxServiceTest, PagesLoadOnDemandUntilTheLastOne)
{
    inbox.listProjectInbox.push(UnaryReply<llm::ListProjectInboxResponse>::success(page("n1", 4)));
    inbox.listProjectInbox.push(UnaryReply<llm::ListProjectInboxResponse>::success(page("", 3)));
    ProjectInboxGrpcService service(channels);
    ProjectInboxPager pager(service, {"p1"});

    EXPECT_TRUE(waitForTask(pager.loadMore()));
    EXPECT_EQ(pager.unreadCount(), 4);
    EXPECT_TRUE(pager.hasMore());
    EXPECT_TRUE(waitForTask(pager.loadMore()));
    EXPECT_EQ(pager.unreadCount(), 3);
    EXPECT_FALSE(pager.hasMore());
    EXPECT_FALSE(waitForTask(pager.loadMore()));

    const auto listings = inbox.listings();
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_EQ(listings[0].page_token(), "");
    EXPECT_EQ(listings[1].page_token(), "n1");
}

TEST_F(InboxServiceTest, ARepeatedTokenEndsTheListing)
{
    inbox.listProjectInbox.setFallback(UnaryReply<llm::ListProjectInboxResponse>::success(page("same")));
    ProjectInboxGrpcService service(channels);
    ProjectInboxPager pager(service, {"p1"});
    EXPECT_TRUE(waitForTask(pager.loadMore()));
    EXPECT_THROW(waitForTask(pager.loadMore()), LlmReplyError);
    EXPECT_FALSE(pager.hasMore());
    EXPECT_EQ(inbox.listings().size(), 2u);
}

TEST_F(InboxServiceTest, CallsCarryTheirDeadlineAndMapRefusals)
{
    llm::MarkProjectInboxItemsReadResponse marked;
    marked.set_success(true);
    marked.set_unread_count(2);
    inbox.markRead.push(UnaryReply<llm::MarkProjectInboxItemsReadResponse>::success(marked));
    llm::MarkProjectInboxItemsReadResponse refused;
    refused.mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    inbox.markRead.push(UnaryReply<llm::MarkProjectInboxItemsReadResponse>::success(refused));
    inbox.markRead.push(UnaryReply<llm::MarkProjectInboxItemsReadResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw")));

    ProjectInboxGrpcService service(channels);
    const auto before = std::chrono::system_clock::now();
    EXPECT_EQ(waitForTask(service.markItemsRead("p1", {"a"})).unread_count(), 2);
    const auto deadline = server.calls().back().deadline;
    ASSERT_TRUE(deadline);
    EXPECT_GT(*deadline - before, std::chrono::seconds(13));
    EXPECT_LE(*deadline - before, std::chrono::seconds(16));

    try {
        waitForTask(service.markItemsRead("p1", {"a"}));
        ADD_FAILURE() << "refusal accepted";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(failure.kind, CommonPublicFailureKind::notFound);
    }
    EXPECT_THROW(waitForTask(service.markItemsRead("p1", {"a"})), GrpcPublicFailure);

    // Refused before sending: nothing more reaches the node agent.
    EXPECT_THROW(waitForTask(service.markItemsRead("p1", {})), LlmRequestError);
    EXPECT_THROW(waitForTask(service.listInboxPage({" "})), LlmRequestError);
    EXPECT_EQ(inbox.readMutations().size(), 3u);
    EXPECT_TRUE(inbox.listings().empty());
}

TEST(ToolCatalogTest, ListsTheWholeCatalogueOrMapsTheRefusal)
{
    test::FakeNodeAgentServer server;
    server.start();
    FakeAgentChannel channels;
    channels.connectTo(server);
    ToolGrpcService tools(channels);

    EXPECT_FALSE(ToolCatalog::listRequest().visible_only());
    EXPECT_EQ(ToolCatalog::listRequest().category_filter(), llm::TOOL_CATEGORY_UNSPECIFIED);

    llm::ListAvailableToolsResponse listed;
    listed.set_success(true);
    listed.add_tools()->set_tool_id("t1");
    listed.add_tools()->set_tool_id("t2");
    server.setCatchAllReply(grpc::Status::OK, listed.SerializeAsString());
    const auto before = std::chrono::system_clock::now();
    EXPECT_EQ(waitForTask(ToolCatalog::listAvailableTools(tools)).size(), 2u);
    EXPECT_EQ(server.calls().back().method, "/brivanta.facade.llm.ToolService/ListAvailableTools");
    EXPECT_GT(*server.calls().back().deadline - before, std::chrono::seconds(28));

    llm::ListAvailableToolsResponse refused;
    refused.add_tools();
    server.setCatchAllReply(grpc::Status::OK, refused.SerializeAsString());
    EXPECT_THROW(waitForTask(ToolCatalog::listAvailableTools(tools)), CommonPublicFailure);
}

} // namespace
} // namespace tolvane
