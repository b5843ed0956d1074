/*
 * Checks that an asset stays held until its release is confirmed, and that repeated release and
 * cancel requests reuse their request id. A test queues scripted answers on the gateway, calls the
 * ledger, then reads the requests the gateway recorded; the answers have to be queued before the
 * call that uses them. A gate holds an answer back, so that a test can act in the middle of a
 * release pass. The fixture's key maker counts up, so equal ids show reuse and different ids show
 * a new key.
 */
#include "features/speech/data/recognition/managed_recognition_resource_ledger.h"

#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_speech/scripted_recognition_gateway.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;
using test::AnswerGate;
using test::ScriptedAnswer;

md::ManagedMediaAssetReference asset(const char* id, std::uint64_t revision)
{
    md::ManagedMediaAssetReference a;
    a.set_asset_id(id);
    a.set_asset_revision(revision);
    a.set_kind(md::MANAGED_MEDIA_KIND_AUDIO);
    return a;
}

// The flag and the error are set independently, so a contradictory answer, released but with an
// error, can be built too.
md::ReleaseManagedMediaAssetResponse released(bool done, bool withError = false)
{
    md::ReleaseManagedMediaAssetResponse r;
    r.set_released(done);
    if (withError) {
        r.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    }
    return r;
}

class ResourceLedger : public ::testing::Test {
protected:
    // Keeps the ledger's order, so a comparison checks the order of the held assets as well as
    // their keys.
    std::vector<std::string> heldKeys() const
    {
        std::vector<std::string> keys;
        for (const auto& a : ledger.heldAssets()) {
            keys.push_back(ManagedRecognitionResourceLedger::assetKey(a));
        }
        return keys;
    }

    // Declared ahead of the ledger, whose key maker increments it.
    int made = 0;
    std::shared_ptr<test::ScriptedRecognitionGateway> gatewayOwner = std::make_shared<test::ScriptedRecognitionGateway>();
    // Refers to the object that gatewayOwner shares with the ledger, so answers queued here reach
    // the ledger's calls.
    test::ScriptedRecognitionGateway& gateway = *gatewayOwner;
    ManagedRecognitionResourceLedger ledger{gatewayOwner, [this] { return "key-" + std::to_string(++made); }};
};

TEST_F(ResourceLedger, KeysArePerAssetRevisionAndStable)
{
    ledger.retain(asset("a", 1));
    // Retaining the same revision twice leaves one entry and uses up no key: a:2 still gets key-2
    // below.
    ledger.retain(asset("a", 1));
    ledger.retain(asset("a", 2));
    EXPECT_EQ(heldKeys(), (std::vector<std::string>{"a:1", "a:2"}));
    EXPECT_EQ(ledger.releaseKey("a:1"), "key-1");
    EXPECT_EQ(ledger.releaseKey("a:2"), "key-2");
    sp::ManagedMediaRecognitionOperation operation;
    operation.set_operation_id("op");
    operation.set_revision(3);
    EXPECT_EQ(ManagedRecognitionResourceLedger::operationKey(operation), "op:3");
}

TEST_F(ResourceLedger, OnlyAConfirmedReleaseLetsAnAssetGo)
{
    struct Case {
        const char* name;
        ScriptedAnswer<md::ReleaseManagedMediaAssetResponse> answer;
        bool kept;
    } cases[] = {
        {"released", {released(true)}, false},
        {"released with an error record", {released(true, true)}, true},
        {"not released", {released(false)}, true},
        {"transport failure", {{}, {}, std::make_exception_ptr(StateError(QStringLiteral("down")))}, true},
    };
    for (const auto& c : cases) {
        // A gateway and ledger of its own for each case, hiding the fixture's, so that request
        // counts and keys start afresh.
        auto owner = std::make_shared<test::ScriptedRecognitionGateway>();
        auto& gateway = *owner;
        ManagedRecognitionResourceLedger ledger(owner, [n = 0]() mutable { return "k" + std::to_string(++n); });
        ledger.retain(asset("a", 1));
        gateway.releases.push_back(c.answer);
        testing::waitForTask(ledger.releaseAll());
        ASSERT_EQ(gateway.releaseRequests.size(), 1u) << c.name;   // one try per pass
        EXPECT_EQ(gateway.releaseRequests[0].request_id(), "k1") << c.name;
        EXPECT_EQ(gateway.releaseRequests[0].asset().asset_id(), "a") << c.name;
        EXPECT_EQ(ledger.heldAssets().size(), c.kept ? 1u : 0u) << c.name;
        if (c.kept) {
            // The first answer did not confirm the release, so a second pass tries again. It must
            // send k1, not k2, so that both tries count as one request.
            gateway.releases.push_back({released(true)});
            testing::waitForTask(ledger.releaseAll());
            ASSERT_EQ(gateway.releaseRequests.size(), 2u) << c.name;
            EXPECT_EQ(gateway.releaseRequests[1].request_id(), "k1") << c.name;   // the same key again
            EXPECT_TRUE(ledger.heldAssets().empty()) << c.name;
        }
    }
}

TEST_F(ResourceLedger, CallersDuringAPassShareItAndItTakesLateAssets)
{
    ledger.retain(asset("a", 1));
    auto gate = std::make_shared<AnswerGate>();
    gateway.releases.push_back({released(true), gate});
    gateway.releases.push_back({released(true)});
    // Not awaited yet: the pass has sent the request for a and now waits at the gate.
    auto first = ledger.releaseAll();
    ledger.retain(asset("b", 1));
    auto second = ledger.releaseAll();
    // Still one request, so the second call joined the pass under way and did not send a again.
    ASSERT_EQ(gateway.releaseRequests.size(), 1u);
    // Has to come before the waits below, since neither task can finish while the gate is closed.
    gate->open();
    testing::waitForTask(std::move(first));
    testing::waitForTask(std::move(second));
    ASSERT_EQ(gateway.releaseRequests.size(), 2u);
    // b was retained after the pass began and is still released by it.
    EXPECT_EQ(gateway.releaseRequests[1].asset().asset_id(), "b");
    EXPECT_TRUE(ledger.heldAssets().empty());
}

// Tells, as it goes, how many releases it was asked for.
struct LastGateway : test::ScriptedRecognitionGateway {
    explicit LastGateway(std::shared_ptr<std::size_t> sent) : sent(std::move(sent)) {}
    // Copies the count out to shared storage, because releaseRequests goes away with the gateway.
    ~LastGateway() override { *sent = releaseRequests.size(); }
    std::shared_ptr<std::size_t> sent;
};

TEST(ResourceLedgerPass, ALastPassOutlivesItsLedgerAndEveryOtherOwnerOfTheGateway)
{
    auto sent = std::make_shared<std::size_t>(0);
    auto gateway = std::make_shared<LastGateway>(sent);
    // A weak pointer lets the test watch the gateway without keeping it alive.
    const std::weak_ptr<LastGateway> watched = gateway;
    auto gate = std::make_shared<AnswerGate>();
    {
        ManagedRecognitionResourceLedger last(gateway, [] { return std::string("k"); });
        last.retain(asset("a", 1));
        last.retain(asset("b", 1));
        gateway->releases.push_back({released(true), gate});
        gateway->releases.push_back({released(true)});
        // The task is dropped and the ledger destroyed at the end of the block, while the first
        // answer is still gated. The pass must go on without either of them.
        auto ignored = last.releaseAll();
    }
    // Drops the test's own reference, so only the pass can still keep the gateway alive.
    gateway.reset();   // as a controller and its container going at once
    ASSERT_FALSE(watched.expired()) << "the pass under way lost its gateway";
    gate->open();
    EXPECT_TRUE(test::pumpUntil([&] { return watched.expired(); })) << "the ended pass still holds the gateway";
    // Written by the gateway's destructor, so it is read only after the wait for its end. It would
    // be 1 if the pass had stopped after a.
    EXPECT_EQ(*sent, 2u) << "both assets were released by the last pass";
}

TEST_F(ResourceLedger, CancelKeysPerOperationRevisionUntilConfirmed)
{
    sp::ManagedMediaRecognitionOperation operation;
    operation.set_operation_id("op");
    operation.set_revision(4);
    sp::ManagedMediaRecognitionOperationResponse answer;
    *answer.mutable_operation() = operation;
    // Only the answer is cancelling, so the state checked below must come from the answer and not
    // from the operation passed in.
    answer.mutable_operation()->set_state(sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLING);
    gateway.cancels.push_back({answer});
    gateway.cancels.push_back({answer});
    gateway.cancels.push_back({answer});

    EXPECT_EQ(testing::waitForTask(ledger.cancel(operation)).state(), sp::MANAGED_MEDIA_RECOGNITION_OPERATION_STATE_CANCELLING);
    testing::waitForTask(ledger.cancel(operation));
    ASSERT_EQ(gateway.cancelRequests.size(), 2u);
    // An accepted cancel does not retire the key; asking again at the same revision sends the same
    // id.
    EXPECT_EQ(gateway.cancelRequests[0].request_id(), gateway.cancelRequests[1].request_id());
    EXPECT_EQ(gateway.cancelRequests[0].expected_revision(), 4u);
    EXPECT_EQ(gateway.cancelRequests[0].operation_id(), "op");

    // Takes the operation id alone, yet clears the key stored under id and revision, op:4. The
    // next cancel at that same revision then gets a new id.
    ledger.confirmOperation("op");
    EXPECT_FALSE(ledger.cancelKey("op:4"));
    testing::waitForTask(ledger.cancel(operation));
    EXPECT_NE(gateway.cancelRequests[2].request_id(), gateway.cancelRequests[0].request_id());
}

TEST_F(ResourceLedger, ACancelAnswerWithoutTheOperationFails)
{
    sp::ManagedMediaRecognitionOperation operation;
    operation.set_operation_id("op");
    operation.set_revision(1);
    sp::ManagedMediaRecognitionOperationResponse refused;
    // The first answer holds both an error and the operation, and the error decides. The second is
    // empty, with neither, and fails with the same text.
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    *refused.mutable_operation() = operation;
    gateway.cancels.push_back({refused});
    gateway.cancels.push_back({});
    for (int i = 0; i < 2; ++i) {
        try {
            testing::waitForTask(ledger.cancel(operation));
            // ADD_FAILURE records the failure without throwing, so the loop still goes on to the
            // other answer.
            ADD_FAILURE() << "answer " << i << " was accepted";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Node 批量识别取消失败"));
        }
    }
}

} // namespace
} // namespace tolvane
