// Connector actions and remote-control devices: repeated requests repeat their ids, pairing codes
// come from the base32 alphabet, and replies that report failure fail.

#include "tests/features/chat/operations/operations_fixture.h"

#include "features/chat/operations/connector_action_labels.h"
#include "features/chat/operations/llm_connector_gateway.h"
#include "features/chat/operations/llm_remote_control_gateway.h"

#include <QRegularExpression>

namespace tolvane {
namespace {

using testing::waitForTask;

// Queues replies on fake services, runs gateway calls to their end and reads the recorded requests
// back to check ids, fields and deadlines. A reply can arrive with an OK status and still report
// an error code; the gateways must turn that into CommonPublicFailure. Pairing drafts and action
// labels are checked without any call being sent. Queued replies are used up in order, so their
// order has to follow the calls.
llm::ConnectorActionResponse actionReply(const std::string& id)
{
    llm::ConnectorActionResponse reply;
    reply.set_success(true);
    reply.mutable_action()->set_action_id(id);
    return reply;
}

TEST_F(OperationsTest, RepeatedConnectorRequestsRepeatTheirIds)
{
    // A fallback answers however many calls come, which suits the repeated start and cancel; the
    // replies pushed further down serve one call each.
    connectors.startConnectorAction.setFallback(test::UnaryReply<llm::ConnectorActionResponse>::success(actionReply("a1")));
    connectors.cancelConnectorAction.setFallback(test::UnaryReply<llm::ConnectorActionResponse>::success(actionReply("a1")));
    LlmConnectorGateway gateway(channels);
    llm::ConnectorAction action;
    action.set_action_id("a1");
    // 32 bytes, the length of a SHA-256 digest. The start request must carry them unchanged as the
    // expected digest.
    action.set_action_sha256(std::string(32, '\x07'));
    waitForTask(gateway.startAction(action, "ap1"));
    waitForTask(gateway.startAction(action, "ap1"));
    waitForTask(gateway.cancelAction(action));
    waitForTask(gateway.cancelAction(action));

    const auto starts = connectors.startConnectorAction.requests();
    const auto cancels = connectors.cancelConnectorAction.requests();
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(cancels.size(), 2u);
    // A repeat of the same action keeps its id, so it can be recognised as the same request. Start
    // and cancel of one action must still differ, or one could be taken for a repeat of the other.
    EXPECT_EQ(starts[0].request_id(), starts[1].request_id());
    EXPECT_EQ(cancels[0].request_id(), cancels[1].request_id());
    EXPECT_NE(starts[0].request_id(), cancels[0].request_id());
    EXPECT_EQ(starts[0].expected_action_sha256(), action.action_sha256());
    EXPECT_EQ(starts[0].approval_id(), "ap1");
    // Starting an action gets 30 seconds, twice what the listing below gets.
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ConnectorBrowserService/StartConnectorAction", std::chrono::seconds(30)));

    llm::ListConnectorActionsResponse nothing;
    nothing.set_success(true);
    connectors.listConnectorActions.pushSuccess(nothing);
    connectors.listConnectorActions.pushSuccess(failedWith<llm::ListConnectorActionsResponse>(common::ERROR_CODE_NOT_FOUND));
    // An empty list is a valid result; only the error code in the second reply makes the listing
    // throw.
    EXPECT_EQ(waitForTask(gateway.listActions("r1")).records_size(), 0);
    EXPECT_THROW(waitForTask(gateway.listActions("r1")), CommonPublicFailure);
    EXPECT_EQ(connectors.listConnectorActions.requests().at(0).page_size(), 100);
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ConnectorBrowserService/ListConnectorActions", std::chrono::seconds(15)));
}

TEST(RemotePairingDraft, CodesAreTenBase32Letters)
{
    FakeAgentChannel none;
    // createDraft returns a plain value and sends nothing, so a bare channel is enough here.
    LlmRemoteControlGateway gateway(none);
    // A to Z and 2 to 7 make 32 symbols; 0, 1, 8 and 9 are not among them.
    const QRegularExpression base32(QStringLiteral("^[A-Z2-7]{10}$"));
    QSet<QString> codes;
    for (int i = 0; i < 200; ++i) {
        const auto draft = gateway.createDraft("p", "r", "t");
        const QString code = QString::fromStdString(draft.pairingCode);
        EXPECT_TRUE(base32.match(code).hasMatch()) << draft.pairingCode;
        codes.insert(code);
        EXPECT_EQ(draft.requestId.size(), 36u);
        EXPECT_EQ(draft.threadId, "t");
        EXPECT_EQ(draft.runId, "r");
    }
    // Ten symbols out of 32 give 32^10, about 1.1e15 codes. For 200 random draws the chance of a
    // repeat is about 2e-11, so a duplicate here points to the generator and not to bad luck.
    EXPECT_EQ(codes.size(), 200);
}

TEST_F(OperationsTest, RemoteDevicesArePairedListedAndRevoked)
{
    LlmRemoteControlGateway gateway(channels);
    llm::RemotePairingResponse paired;
    paired.set_success(true);
    paired.mutable_pairing()->set_pairing_id("pair1");
    remote.createRemotePairing.pushSuccess(paired);
    const auto draft = gateway.createDraft("p1", "r1", "t1");
    EXPECT_EQ(waitForTask(gateway.createPairing(draft)).pairing_id(), "pair1");
    // The code and the request id are made with the draft and not on sending, so what the user was
    // shown is what the service receives.
    const auto sent = remote.createRemotePairing.requests().at(0);
    EXPECT_EQ(sent.pairing_code(), draft.pairingCode);
    EXPECT_EQ(sent.request_id(), draft.requestId);
    // The gateway chooses no lifetime of its own and leaves the field at its default.
    EXPECT_EQ(sent.lifetime_seconds(), 0);
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.RemoteControlService/CreateRemotePairing", std::chrono::seconds(15)));

    llm::ListRemoteDevicesResponse devices;
    devices.set_success(true);
    devices.add_devices()->set_device_id("d1");
    devices.add_devices()->set_device_id("d2");
    remote.listRemoteDevices.pushSuccess(devices);
    const auto listed = waitForTask(gateway.listDevices());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].device_id(), "d2");
    // Revoked devices are asked for as well, so callers must expect them in the list.
    EXPECT_TRUE(remote.listRemoteDevices.requests().at(0).include_revoked());

    llm::RemoteDeviceResponse revoked;
    revoked.set_success(true);
    revoked.mutable_device()->set_device_id("d1");
    // The first revocation is answered with a conflict and the second succeeds, which sets up a
    // retry after a failure.
    remote.revokeRemoteDevice.pushSuccess(failedWith<llm::RemoteDeviceResponse>(common::ERROR_CODE_CONFLICT));
    remote.revokeRemoteDevice.pushSuccess(revoked);
    EXPECT_THROW(waitForTask(gateway.revokeDevice("d1")), CommonPublicFailure);
    EXPECT_EQ(waitForTask(gateway.revokeDevice("d1")).device_id(), "d1");
    const auto revocations = remote.revokeRemoteDevice.requests();
    // The id has to survive the failed call, or the retry would look like a new revocation.
    EXPECT_EQ(revocations[0].request_id(), revocations[1].request_id());

    // Without a channel nothing is sent.
    LlmRemoteControlGateway offline(unconnected);
    EXPECT_THROW(waitForTask(offline.listDevices()), ChannelNotInitializedError);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(ConnectorActionLabels, DigestTargetAndState)
{
    // The length is given because a plain literal would end at the zero byte. The bytes also cover
    // padding and the sign: 0x00 gives 00, 0xab gives ab even where char is signed, and 0x0f keeps
    // its leading zero.
    EXPECT_EQ(ConnectorActionLabels::hex(std::string("\x00\xab\x0f", 3)), "00ab0f");
    // Without a table in force the key comes back, which shows the key asked for.
    EXPECT_EQ(ConnectorActionLabels::state(llm::CONNECTOR_ACTION_STATE_SUCCEEDED), "connector.action_state.4");
    // The key ends in the raw enum number, so a value made by a cast still gets a key of its own.
    EXPECT_EQ(ConnectorActionLabels::state(static_cast<llm::ConnectorActionState>(12)), "connector.action_state.12");
    llm::ConnectorAction action;
    action.mutable_target()->set_browser_origin("https://example.org");
    EXPECT_EQ(ConnectorActionLabels::target(action), "connector.actions.origin");
    // The origin is still set here, so this shows that a resource id wins over it.
    action.mutable_target()->set_resource_id("doc-1");
    EXPECT_EQ(ConnectorActionLabels::target(action), "connector.actions.resource");

    // Waiting for approval and unspecified share one icon, so the icon alone does not tell these
    // two states apart.
    const std::pair<llm::ConnectorActionState, const char*> icons[] = {
        {llm::CONNECTOR_ACTION_STATE_SUCCEEDED, "check_circle_outline"}, {llm::CONNECTOR_ACTION_STATE_RUNNING, "sync"},
        {llm::CONNECTOR_ACTION_STATE_CANCELLED, "cancel"}, {llm::CONNECTOR_ACTION_STATE_ORPHANED, "link_off"},
        {llm::CONNECTOR_ACTION_STATE_FAILED, "error_outline"}, {llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL, "pending"},
        {llm::CONNECTOR_ACTION_STATE_UNSPECIFIED, "pending"}};
    for (const auto& [state, icon] : icons)
        EXPECT_EQ(ConnectorActionLabels::stateIcon(state), icon) << state;
}

} // namespace
} // namespace tolvane
