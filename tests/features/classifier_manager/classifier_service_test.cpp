// The classifier facade client against the scripted facade: the refusals a reply can carry, the
// requests it builds and what it does without a channel.

#include "features/classifier_manager/data/classifier_grpc_service.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_classifier/fake_classifier_service.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fc = brivanta::facade::classifier;
namespace cc = brivanta::client::common;
using tolvane::testing::waitForTask;

// Generation 3 and revision 7 differ on purpose: if the client swapped the two when filling a
// request, the edit test would notice.
const CapabilityRoutingScope kServiceScope{QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 7};
const EmbeddingModelRef kModel{QStringLiteral("p1"), QStringLiteral("intfloat/multilingual-e5-base"),
    QStringLiteral("E5"), 768};

// Turns a task's outcome into one string, so success and failure can be compared in the same
// table. The task is moved because it cannot be copied. An exception not derived from
// `std::exception` is not caught and fails the test.
template <class Task>
std::string failureOf(Task task)
{
    try {
        waitForTask(std::move(task));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

// Calls the client directly, with no container or holders between, so what the tests see is the
// client's own reading of replies and its own requests. A reply is pushed before the call that is
// to receive it.
class ClassifierServiceTest : public ::testing::Test {
protected:
    ClassifierServiceTest()
    {
        server.addService(&facade);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // Runs while the server and the channel still exist, as members are destroyed after this body.
    ~ClassifierServiceTest() override { test::drainCalls(server, channels.channel); }

    test::FakeClassifierService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    ClassifierGrpcService service{channels};
};

TEST(ClassifierServiceWithoutChannel, EveryCallFailsAtOnceAsUnavailable)
{
    // No channel is ever set on this provider and no server is started, so the failure has to
    // arise in the client itself.
    test::SettableChannelProvider none;
    ClassifierGrpcService service{none};
    const std::string unavailable = "gRPC service unavailable";
    EXPECT_EQ(failureOf(service.listMyCategories()), unavailable);
    EXPECT_EQ(failureOf(service.submitCategory(kModel, {}, {}, kServiceScope, false)), unavailable);
    EXPECT_EQ(failureOf(service.removeCategory(kModel, {}, kServiceScope)), unavailable);
    EXPECT_EQ(failureOf(service.listReviewItems()), unavailable);
    EXPECT_EQ(failureOf(service.getReviewItem(QStringLiteral("r1"))), unavailable);
    EXPECT_EQ(failureOf(service.voteReview(true, QStringLiteral("r1"))), unavailable);
}

// Each row: the reply's error code (0 none), its outcome flag and message, and what the caller
// sees.
TEST_F(ClassifierServiceTest, SubmitReadsTheErrorRecordThenItsOwnOutcome)
{
    struct Row {
        int code;
        bool success;
        const char* message;
        const char* expected;
    };
    // Code 1 counts as no error, just like a missing record, so the outcome flag decides in all
    // four rows. When it is false the reply's message is shown, or a fixed text if that message is
    // empty: row three gives "分类提交失败", row four "标签重复".
    const Row rows[] = {
        {0, true, "", "no failure"},
        {1, true, "", "no failure"},
        {0, false, "", "分类提交失败"},
        {1, false, "标签重复", "标签重复"},
    };
    for (const Row& row : rows) {
        fc::SubmitCategoryResponse reply;
        // For 0 the error record is left out altogether and not sent with a zero code, so the
        // first and third rows cover a reply that has none.
        if (row.code)
            reply.mutable_error()->set_code(static_cast<cc::ErrorCode>(row.code));
        reply.set_success(row.success);
        reply.set_message(row.message);
        facade.SubmitCategoryReplies.push(test::UnaryReply<fc::SubmitCategoryResponse>::success(reply));
        EXPECT_EQ(failureOf(service.submitCategory(kModel, {}, {QStringLiteral("t")}, kServiceScope, false)), row.expected)
            << row.code << " " << row.success << " " << row.message;
    }
    fc::SubmitCategoryResponse failing;
    // Another code fails the call even though `success` is true, which shows that the record is
    // read ahead of the flag. The wording is left open, so only the absence of success is checked.
    failing.mutable_error()->set_code(static_cast<cc::ErrorCode>(5));
    failing.set_success(true);
    facade.SubmitCategoryReplies.push(test::UnaryReply<fc::SubmitCategoryResponse>::success(failing));
    EXPECT_NE(failureOf(service.submitCategory(kModel, {}, {}, kServiceScope, false)), "no failure");
}

TEST_F(ClassifierServiceTest, AnEditSendsTheReplacedCategoryWithTheNewContentAndALongDeadline)
{
    fc::SubmitCategoryResponse reply;
    reply.set_success(true);
    facade.SubmitCategoryReplies.push(test::UnaryReply<fc::SubmitCategoryResponse>::success(reply));
    // Differs from the new content in its model, its texts and its number of labels, so anything
    // taken from the wrong side shows up in the request.
    const CategoryEntry before{{{QStringLiteral("c1"), QStringLiteral("旧"), QString(), 1},
                                  {QStringLiteral("c2"), QStringLiteral("旧二"), QString(), 1}},
        {QStringLiteral("old")}, EmbeddingModelRef{QStringLiteral("p0"), QStringLiteral("m0"), QString(), 384}, false};
    // Taken before the call, so the difference measured at the end is the client's timeout plus
    // the short time until the call was made. The wall clock is used because the recorded deadline
    // is subtracted from the same clock.
    const auto sentAt = std::chrono::system_clock::now();

    // The last argument is the category being replaced; passing it is what makes this an edit and
    // fills `replacement` in the request.
    waitForTask(service.submitCategory(kModel, {{QStringLiteral("c1"), QStringLiteral("新"), QString(), 1}},
        {QStringLiteral("new text")}, kServiceScope, true, before));

    const fc::SubmitCategoryRequest request = *facade.SubmitCategoryRequests.last();
    ASSERT_EQ(request.labels_size(), 1);
    EXPECT_EQ(request.labels(0).name(), "新");
    EXPECT_EQ(request.sample_texts(0), "new text");
    EXPECT_EQ(request.embedding_model().provider_id(), "p1");
    EXPECT_TRUE(request.share_to_network());
    EXPECT_EQ(request.scope().profile_generation(), 3);
    EXPECT_EQ(request.scope().space_id(), "space-1");
    EXPECT_EQ(request.scope().space_revision(), 7);
    ASSERT_TRUE(request.has_replacement());
    // Both old codes are sent although the new content keeps just c1, together with the old model
    // m0. The old category is thus identified by its former labels and model, not by the new ones.
    EXPECT_EQ(request.replacement().label_codes_size(), 2);
    EXPECT_EQ(request.replacement().label_codes(1), "c2");
    EXPECT_EQ(request.replacement().embedding_model().model_id(), "m0");
    const auto deadline = server.calls().back().deadline;
    // Asserted first, because dereferencing an empty optional on the next line would be undefined.
    ASSERT_TRUE(deadline.has_value());
    EXPECT_GT(*deadline - sentAt, std::chrono::seconds(60));
}

TEST_F(ClassifierServiceTest, RemovalVoteAndSingleItemRefusalsAreFailures)
{
    // A default reply has `success` false and no message, so the client falls back on its fixed
    // text for removals.
    facade.RemoveCategoryReplies.push(test::UnaryReply<fc::RemoveCategoryResponse>::success({}));
    EXPECT_EQ(failureOf(service.removeCategory(kModel, {QStringLiteral("c1")}, kServiceScope)), "分类删除失败");

    fc::VoteReviewResponse refused;
    facade.VoteReviewReplies.push(test::UnaryReply<fc::VoteReviewResponse>::success(refused));
    EXPECT_EQ(failureOf(service.voteReview(false, QStringLiteral("r9"))), "审核投票失败");
    // With a message in the reply, the same refusal shows that text in place of the fixed one.
    refused.set_message("已投过票");
    facade.VoteReviewReplies.push(test::UnaryReply<fc::VoteReviewResponse>::success(refused));
    EXPECT_EQ(failureOf(service.voteReview(true, QStringLiteral("r9"))), "已投过票");
    // The boolean becomes the vote: the latest call passed true and is an approval, the first
    // passed false and is a rejection.
    EXPECT_EQ(facade.VoteReviewRequests.last()->vote(), fc::REVIEW_VOTE_APPROVE);
    EXPECT_EQ(facade.VoteReviewRequests.all().front().vote(), fc::REVIEW_VOTE_REJECT);
    // The client has no reason to pass on, so the field arrives empty.
    EXPECT_EQ(facade.VoteReviewRequests.last()->reason(), "");

    // The call succeeds but the reply holds no item; the client reports this as a failure and does
    // not return a blank item.
    facade.GetReviewItemReplies.push(test::UnaryReply<fc::GetReviewItemResponse>::success({}));
    EXPECT_EQ(failureOf(service.getReviewItem(QStringLiteral("gone"))), "审核条目不存在");
}

TEST_F(ClassifierServiceTest, TheReviewListAsksForTheFirstPageOfFifty)
{
    fc::ListReviewItemsResponse reply;
    // Nothing but the id is set, so the list must also accept items that lack labels and a
    // creation time.
    reply.add_items()->set_review_id("r1");
    facade.ListReviewItemsReplies.push(test::UnaryReply<fc::ListReviewItemsResponse>::success(reply));
    const QList<ReviewItem> items = waitForTask(service.listReviewItems());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front().reviewId, QStringLiteral("r1"));
    // Pages count from 1. A single call asks for this one page, so it brings at most fifty items.
    EXPECT_EQ(facade.ListReviewItemsRequests.last()->page(), 1);
    EXPECT_EQ(facade.ListReviewItemsRequests.last()->page_size(), 50);
}

} // namespace
} // namespace tolvane
