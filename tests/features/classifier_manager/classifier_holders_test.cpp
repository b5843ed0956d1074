// The classifier state holders in a provider container against the scripted facade: the list
// under a routing scope, changes applied locally, a scope change while a call is out, the form's
// validation order and the review list's local updates and its refetch on a scope change.

#include "features/classifier_manager/state/classifier_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_classifier/fake_classifier_service.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fc = brivanta::facade::classifier;
using test::pumpUntil;
using test::UnaryReply;
using tolvane::testing::waitForTask;

// The fixture's starting value for `routing`. Its "space-1" is what the removal test finds in the
// request it sent, and `switchSpace` changes that one field to "space-2", so a scope change here
// is a change of space under the same profile.
const CapabilityRoutingScope kScope{QStringLiteral("profile-1"), 1, QStringLiteral("space-1"), 1};
// This and `kOllama` differ in provider, model id and dimension, so two categories sharing a code
// can still be told apart by their model.
const EmbeddingModelRef kE5{QStringLiteral("p1"), QStringLiteral("intfloat/multilingual-e5-base"), QString(), 768};
const EmbeddingModelRef kOllama{QStringLiteral("p2"), QStringLiteral("qwen3-embedding:0.6b"), QString(), 1024};

// Builds one listed category with a single label whose code doubles as its name. Level and parent
// code stay unset, as the list tests compare codes and models alone.
fc::CategoryInfo categoryOf(const char* code, const EmbeddingModelRef& model)
{
    fc::CategoryInfo info;
    auto* label = info.add_labels();
    label->set_code(code);
    label->set_name(code);
    *info.mutable_embedding_model() = model.toPb();
    info.add_sample_texts("sample");
    return info;
}

// Leaves everything but the id and the creation time unset; the seconds decide where the item
// lands in the sorted review list.
fc::ReviewItemInfo reviewOf(const char* id, qint64 seconds)
{
    fc::ReviewItemInfo info;
    info.set_review_id(id);
    info.mutable_created_at()->set_seconds(seconds);
    return info;
}

// Reduces the review list to its ids in list order, so one comparison checks both membership and
// sorting.
QStringList idsOf(const QList<ReviewItem>& items)
{
    QStringList ids;
    for (const ReviewItem& item : items)
        ids.append(item.reviewId);
    return ids;
}

// A task run to its end in the background, with its outcome kept.
struct Running {
    bool done = false;
    std::exception_ptr error;
};

// Lets a test act while a call is still out, which `waitForTask` cannot do because it returns
// after the task has ended. The result is shared between the caller and the coroutine, so it stays
// valid whichever of them finishes first.
template <class T>
std::shared_ptr<Running> start(QCoro::Task<T> task)
{
    auto running = std::make_shared<Running>();
    // The lambda captures nothing and takes both values as parameters. Parameters are moved into
    // the coroutine frame, whereas captures would live in this temporary closure, which is gone
    // after the statement while the coroutine may still be suspended.
    [](QCoro::Task<T> task, std::shared_ptr<Running> running) -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            // Kept for the test to inspect, since the outer task is discarded and nobody would see
            // an exception leaving it.
            running->error = std::current_exception();
        }
        // Set last and on both outcomes, so a test that sees `done` can already read `error`; a
        // null `error` then means success.
        running->done = true;
    }(std::move(task), running);
    return running;
}

// The pointer must not be null, as rethrowing a null one is undefined; callers assert that first.
// An exception not derived from `std::exception` passes through to the caller.
std::string messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

// Real providers and the real gRPC client run against a fake server. A test pushes replies to
// `facade`, reads a holder through `scope()`, which builds the container on first use, and then
// checks both the holder's state and the requests the facade recorded.
class ClassifierHoldersTest : public ::testing::Test {
protected:
    ClassifierHoldersTest()
    {
        server.addService(&facade);
        server.start();
        // `service` was constructed with `channels` before this body runs, so the channel reaches
        // it through the provider and not at construction.
        channels.channel = test::channelTo(server);
        fc::SubmitCategoryResponse accepted;
        accepted.set_success(true);
        // Tests that submit without pushing a reply of their own depend on this accepting answer;
        // a pushed reply is used ahead of it.
        facade.SubmitCategoryReplies.setFallback(UnaryReply<fc::SubmitCategoryResponse>::success(accepted));
    }
    ~ClassifierHoldersTest() override
    {
        // The holders must go before the calls are drained and before `service` is destroyed,
        // because the container was given a plain pointer to it.
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    // Built lazily so a test can change `routing` before the first read. The override captures
    // `this` and reads `routing` when the scope provider is evaluated, so a later change takes
    // effect once that provider is invalidated.
    ProviderContainer& scope()
    {
        if (!container) {
            container = std::make_unique<ProviderContainer>(std::vector<Override>{
                capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
                classifierServiceProvider.overrideWithValue(&service)});
        }
        return *container;
    }
    void switchSpace()
    {
        // Assigned before the invalidation, because the provider is evaluated again from this
        // member and would otherwise yield the old space.
        routing = CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("space-2"), 1};
        scope().invalidate(capabilityRoutingScopeProvider);
    }
    // Returns the list holder once its first reading has arrived. It uses `EXPECT_TRUE` because
    // the `ASSERT_` macros return without a value and so cannot be used in a function that returns
    // one.
    ClassifierListNotifier& loadedList(fc::ListMyCategoriesResponse listed)
    {
        // Pushed before the read, since reading the provider for the first time is what sends the
        // list request.
        facade.ListMyCategoriesReplies.push(UnaryReply<fc::ListMyCategoriesResponse>::success(listed));
        auto& list = scope().read(classifierListProvider);
        EXPECT_TRUE(pumpUntil([&list] { return list.state().hasValue(); }));
        return list;
    }

    test::FakeClassifierService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    ClassifierGrpcService service{channels};
    // Empty stands for no scope. After the container has evaluated the scope provider, a change
    // here needs an `invalidate` to be noticed.
    std::optional<CapabilityRoutingScope> routing = kScope;
    // Declared last, so it is also the first member destroyed, ahead of the service and the server
    // its holders use.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(ClassifierHoldersTest, WithoutAScopeTheListIsEmptyAndNothingIsAsked)
{
    routing.reset();
    const auto& list = scope().read(classifierListProvider);
    // Checked without pumping the event loop: with no scope the holder has its empty value at once
    // and never passes through a loading state that waits for a reply.
    ASSERT_TRUE(list.state().hasValue());
    EXPECT_TRUE(list.state().value().isEmpty());
    EXPECT_EQ(facade.ListMyCategoriesRequests.size(), 0u);
}

TEST_F(ClassifierHoldersTest, AnAddedCategoryIsAppendedAndARemovalDropsOnlyThatModelsEntries)
{
    // Code "b" is listed under both models, so a removal that matched on the code alone would drop
    // two entries and fail the count below.
    fc::ListMyCategoriesResponse listed;
    *listed.add_categories() = categoryOf("a", kE5);
    *listed.add_categories() = categoryOf("b", kOllama);
    *listed.add_categories() = categoryOf("b", kE5);
    auto& list = loadedList(listed);

    waitForTask(list.addCategory(kE5, {{QStringLiteral("n"), QStringLiteral("新"), QString(), 1}},
        {QStringLiteral("t")}, false));
    // Three listed plus the one added. The single list request checked below shows that the new
    // entry was appended locally and not fetched.
    ASSERT_EQ(list.state().value().size(), 4);
    EXPECT_EQ(list.state().value().back().labels.front().code, QStringLiteral("n"));
    EXPECT_EQ(facade.ListMyCategoriesRequests.size(), 1u);

    fc::RemoveCategoryResponse removed;
    removed.set_success(true);
    facade.RemoveCategoryReplies.push(UnaryReply<fc::RemoveCategoryResponse>::success(removed));
    // Before this the list is a/E5, b/Ollama, b/E5, n/E5. Removing "b" under E5 takes out the
    // third, leaving three with the Ollama entry still at index 1.
    waitForTask(list.removeCategory(kE5, {QStringLiteral("b")}));
    const QList<CategoryEntry> left = list.state().value();
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left.at(1).embeddingModel, kOllama);
    EXPECT_EQ(facade.RemoveCategoryRequests.last()->scope().space_id(), "space-1");

    // A default response has `success` false, which the service turns into an exception. The list
    // must then stay at three, so an entry is dropped only after the facade has confirmed.
    facade.RemoveCategoryReplies.push(UnaryReply<fc::RemoveCategoryResponse>::success({}));
    EXPECT_THROW(waitForTask(list.removeCategory(kE5, {QStringLiteral("a")})), std::exception);
    EXPECT_EQ(list.state().value().size(), 3);
}

TEST_F(ClassifierHoldersTest, ASpaceChangeWhileASubmissionIsOutDropsItsResult)
{
    auto& list = loadedList({});
    // Holds back the facade's reply until `open()`, which keeps the submission pending while the
    // scope changes.
    auto gate = std::make_shared<test::ReplyGate>();
    fc::SubmitCategoryResponse accepted;
    accepted.set_success(true);
    facade.SubmitCategoryReplies.push(UnaryReply<fc::SubmitCategoryResponse>::success(accepted, gate));
    auto adding = start(list.addCategory(kE5, {{QStringLiteral("n"), QStringLiteral("新"), QString(), 1}},
        {QStringLiteral("t")}, false));
    // Proves that the call has reached the facade. Without this wait the space could change before
    // the request was sent, and the test would cover a different case.
    ASSERT_TRUE(pumpUntil([&gate] { return gate->waiting() == 1; }));

    // The switch has to come before the gate opens; in the other order the reply could be applied
    // under the old space and no error would arise.
    switchSpace();
    gate->open();
    ASSERT_TRUE(pumpUntil([&adding] { return adding->done; }));
    // Asserted and not merely expected, because `messageOf` on the next line needs a non-null
    // pointer. The facade accepted the submission, so the error comes from the scope check alone.
    ASSERT_TRUE(adding->error);
    EXPECT_EQ(messageOf(adding->error), "账户或空间已变化，请重新提交");
}

// Each row fills the form one way; validation stops at the first rule that fails.
TEST_F(ClassifierHoldersTest, TheFormValidatesLabelThenSampleThenModelThenScope)
{
    struct Row {
        const char* name;
        const char* text;
        bool withModel;
        bool withScope;
        const char* expected;
    };
    // Every row repairs the fault the previous one was refused for and leaves the later ones in
    // place. The first has all four faults and reports the label; the last has only the scope
    // missing. Names and texts of nothing but spaces count as empty.
    const Row rows[] = {
        {"  ", "", false, false, "请至少填写一个标签名称"},
        {"标签", "   ", false, false, "请至少输入一条示例文本"},
        {"标签", "text", false, false, "请选择文本向量化模型"},
        {"标签", "text", true, false, "分类操作缺少有效作用域"},
    };
    for (const Row& row : rows) {
        routing = row.withScope ? std::optional(kScope) : std::nullopt;
        scope().invalidate(capabilityRoutingScopeProvider);
        auto& form = scope().read(categoryFormProvider);
        form.updateLabelName(0, QString::fromUtf8(row.name));
        form.updateTextField(0, QString::fromUtf8(row.text));
        // Only the last row sets a model, so the rows before it have none whether or not the form
        // is made anew between rows.
        if (row.withModel)
            form.setEmbeddingModel(kE5);
        // A refused form answers false and puts the reason in its state; it does not throw.
        EXPECT_FALSE(waitForTask(form.submit(std::nullopt)));
        EXPECT_EQ(form.state().errorMessage.value_or(QString()), QString::fromUtf8(row.expected)) << row.expected;
    }
    // One container and facade serve all rows, so this shows that none of the four refusals sent a
    // request.
    EXPECT_EQ(facade.SubmitCategoryRequests.size(), 0u);
}

TEST_F(ClassifierHoldersTest, ASubmittedFormSendsTrimmedTextsOnlyAndStartsAgainEmpty)
{
    // The list needs a loaded value for the new category to be appended to; starting from empty
    // makes the final count exactly one.
    loadedList({});
    auto& form = scope().read(categoryFormProvider);
    // Removing the sole label or sample text leaves a row standing: the form keeps at least one of
    // each.
    form.removeLabel(0);
    form.removeTextField(0);
    EXPECT_EQ(form.state().labels.size(), 1);
    EXPECT_EQ(form.state().sampleTexts.size(), 1);
    form.updateLabelName(0, QStringLiteral(" 人工智能 "));
    // This second label stays blank and must be left out of the request, which is why one label is
    // expected below.
    form.addLabel();
    form.updateTextField(0, QStringLiteral("  first  "));
    form.addTextField();
    form.addTextField();
    // The rows now hold "  first  ", an empty text and "third". Sending drops the blank middle one
    // and trims the first, so two texts arrive in their original order.
    form.updateTextField(2, QStringLiteral("third"));
    form.setEmbeddingModel(kE5);

    EXPECT_TRUE(waitForTask(form.submit(std::nullopt)));
    const fc::SubmitCategoryRequest sent = *facade.SubmitCategoryRequests.last();
    ASSERT_EQ(sent.labels_size(), 1);
    EXPECT_EQ(sent.labels(0).name(), "人工智能");
    ASSERT_EQ(sent.sample_texts_size(), 2);
    EXPECT_EQ(sent.sample_texts(0), "first");
    EXPECT_EQ(sent.sample_texts(1), "third");
    // After a successful save the form is back to a single blank label, not to an empty list of
    // labels.
    EXPECT_EQ(form.state().labels.size(), 1);
    EXPECT_TRUE(form.state().labels.front().name.isEmpty());
    EXPECT_EQ(scope().read(classifierListProvider).state().value().size(), 1);
}

TEST_F(ClassifierHoldersTest, AFailedSaveShowsItsMessageAndKeepsTheForm)
{
    loadedList({});
    auto& form = scope().read(categoryFormProvider);
    form.updateLabelName(0, QStringLiteral("a"));
    form.updateTextField(0, QStringLiteral("b"));
    form.setEmbeddingModel(kE5);
    // Takes the place of the fixture's accepting fallback for this one call.
    facade.SubmitCategoryReplies.push(
        UnaryReply<fc::SubmitCategoryResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    EXPECT_FALSE(waitForTask(form.submit(std::nullopt)));
    EXPECT_FALSE(form.state().isSubmitting);
    // The status carries no text, so the test asks only that some message is shown and does not
    // fix its wording.
    EXPECT_TRUE(form.state().errorMessage.has_value());
    EXPECT_EQ(form.state().labels.front().name, QStringLiteral("a"));
}

TEST_F(ClassifierHoldersTest, TheReviewListIsNewestFirstChangesLocallyAndFollowsTheScope)
{
    fc::ListReviewItemsResponse listed;
    *listed.add_items() = reviewOf("old", 100);
    *listed.add_items() = reviewOf("new", 300);
    facade.ListReviewItemsReplies.push(UnaryReply<fc::ListReviewItemsResponse>::success(listed));
    auto& reviews = scope().read(reviewItemsProvider);
    ASSERT_TRUE(pumpUntil([&reviews] { return reviews.state().hasValue(); }));
    EXPECT_EQ(idsOf(reviews.state().value()), (QStringList{"new", "old"}));

    // An item already in the list is answered from it, as the zero count of single-item requests
    // shows.
    EXPECT_EQ(waitForTask(reviews.getById(QStringLiteral("old"))).reviewId, QStringLiteral("old"));
    EXPECT_EQ(facade.GetReviewItemRequests.size(), 0u);

    fc::GetReviewItemResponse single;
    *single.mutable_item() = reviewOf("middle", 200);
    facade.GetReviewItemReplies.push(UnaryReply<fc::GetReviewItemResponse>::success(single));
    // This id is not in the list, so it is fetched and then inserted by its time: 200 falls
    // between 300 and 100. Fetching an item therefore also changes the list.
    waitForTask(reviews.getById(QStringLiteral("middle")));
    EXPECT_EQ(idsOf(reviews.state().value()), (QStringList{"new", "middle", "old"}));

    // A default response is not accepted, so the vote throws and the item remains.
    facade.VoteReviewReplies.push(UnaryReply<fc::VoteReviewResponse>::success({}));
    EXPECT_THROW(waitForTask(reviews.vote(true, reviews.state().value().front())), std::exception);
    EXPECT_EQ(reviews.state().value().size(), 3);
    fc::VoteReviewResponse accepted;
    accepted.set_accepted(true);
    facade.VoteReviewReplies.push(UnaryReply<fc::VoteReviewResponse>::success(accepted));
    // A rejecting vote takes the item off the list just as an approving one would, once it has
    // been accepted. "new" was at the front, so "middle" and "old" remain.
    waitForTask(reviews.vote(false, reviews.state().value().front()));
    EXPECT_EQ(idsOf(reviews.state().value()), (QStringList{"middle", "old"}));
    // Still the first reading: the insertion and the removal were both made locally.
    EXPECT_EQ(facade.ListReviewItemsRequests.size(), 1u);

    // Has to be queued before the switch, as the holder asks for the list again under the new
    // scope.
    facade.ListReviewItemsReplies.push(UnaryReply<fc::ListReviewItemsResponse>::success({}));
    switchSpace();
    // Read through the container again after the switch instead of relying on the earlier
    // reference.
    auto& afresh = scope().read(reviewItemsProvider);
    ASSERT_TRUE(pumpUntil([&afresh] { return afresh.state().hasValue(); }));
    EXPECT_TRUE(afresh.state().value().isEmpty());
    EXPECT_EQ(facade.ListReviewItemsRequests.size(), 2u);
}

} // namespace
} // namespace tolvane
