/*
 * Connects a real ComputerGrpcGateway, over a channel to a fake server, with the controller that
 * tests read from a provider container. Tests queue replies on the fake service, start a
 * controller operation and block on its task until it is done. The session builder and openSession
 * share the id t-1, so the listed target, its session and the enable call agree with each other.
 * SetUp registers whatever service() returns, which lets a derived fixture swap the service and
 * keep the rest.
 */
#pragma once

// The fake node agent with a computer-control service (scripted, or the relay to the driver), a
// provider scope whose gateways reach it, and replies worth reusing.

#include "features/computer_use/data/computer_failure.h"
#include "features/computer_use/data/computer_grpc_gateway.h"
#include "features/computer_use/state/computer_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_computer/fake_computer_control_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

inline const ComputerScope kScope{QStringLiteral("space-1"), QStringLiteral("thread-1")};

inline cu::Target target(const std::string& id, cu::Isolation isolation, const std::string& name = "Notes")
{
    cu::Target t;
    t.set_target_id(id);
    t.set_display_name(name);
    t.set_isolation(isolation);
    return t;
}

inline cu::TargetsResponse targetsReply(std::vector<cu::Target> targets, const std::string& token = "token-1")
{
    cu::TargetsResponse reply;
    for (auto& t : targets)
        *reply.add_targets() = t;
    reply.set_control_token(token);
    return reply;
}

inline cu::Session session(cu::Owner owner, cu::Isolation isolation = cu::ISOLATION_SHARED_DESKTOP,
    bool closed = false)
{
    cu::Session s;
    s.set_session_id("s-1");
    s.set_target_id("t-1");
    s.set_owner(owner);
    s.set_ownership_revision(4);
    s.set_isolation(isolation);
    s.set_closed(closed);
    return s;
}

inline cu::SessionResponse sessionReply(const cu::Session& s)
{
    cu::SessionResponse reply;
    *reply.mutable_session() = s;
    return reply;
}

inline cu::ObservationResponse observationReply(const std::string& id, std::uint64_t revision = 9)
{
    cu::ObservationResponse reply;
    reply.mutable_observation()->set_observation_id(id);
    reply.mutable_observation()->set_surface_revision(revision);
    return reply;
}

// Failure and receipt are independent: with no outcome the receipt stays unset, so has_receipt()
// is false, which is not the same as a receipt holding the default outcome.
inline cu::ActionResponse actionReply(cu::Failure failure, std::optional<cu::Outcome> outcome)
{
    cu::ActionResponse reply;
    reply.set_failure(failure);
    if (outcome)
        reply.mutable_receipt()->set_outcome(*outcome);
    return reply;
}

// A gateway that keeps its channel: a disposed controller's background Disables may outlive the test.
class OwningComputerGateway : public ComputerGrpcGateway {
public:
    // The base is initialised before channels_, so it takes its reference while the parameter
    // still owns the channel; the move that follows changes the owner, not the object.
    explicit OwningComputerGateway(std::shared_ptr<tolvane::FakeAgentChannel> channels)
        : ComputerGrpcGateway(*channels), channels_(std::move(channels))
    {
    }

private:
    std::shared_ptr<tolvane::FakeAgentChannel> channels_;
};

class ComputerUseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // service() is called from SetUp rather than a constructor, so an override in a derived
        // fixture is reached. Registration comes before start, and the channel connects once the
        // server is running.
        server.addService(service());
        server.start();
        channels->connectTo(server);
        drain.channel = channels->currentChannel();
    }

    virtual grpc::Service* service() { return &computer; }

    ComputerController& controller() { return container.read(computerProvider(kScope)); }

    template <class Task>
    auto run(Task task)
    {
        return tolvane::testing::waitForTask(std::move(task));
    }

    // The controller's operation, expected to fail with a computer failure of `code`.
    void expectFailure(QCoro::Task<void> task, cu::Failure code)
    {
        // A task that ends normally is reported by ADD_FAILURE; an exception of another type is
        // not caught here and reaches GoogleTest, which fails the test.
        try {
            tolvane::testing::waitForTask(std::move(task));
            ADD_FAILURE() << "no failure, expected " << cu::Failure_Name(code);
        } catch (const ComputerFailure& failure) {
            EXPECT_EQ(failure.failure, code);
        }
    }

    // Listed, opened and observed: a session of `owner` on `isolation`.
    void openSession(cu::Owner owner, cu::Isolation isolation = cu::ISOLATION_SHARED_DESKTOP)
    {
        computer.listTargets.pushSuccess(targetsReply({target("t-1", isolation)}));
        computer.enableAndOpen.pushSuccess(sessionReply(session(owner, isolation)));
        computer.observe.pushSuccess(observationReply("o-1"));
        computer.getSession.pushSuccess(sessionReply(session(owner, isolation)));
        run(controller().load());
        run(controller().enable(QStringLiteral("t-1")));
    }

    // Outlives the scope, whose disposed controller still sends its Disable.
    DrainCallsAtEnd drain;
    // Members are destroyed in reverse order: the container goes first and disposes the
    // controller, then this fixture's share of the channels, the server, and after it the service
    // that was registered with it.
    FakeComputerControlService computer;
    FakeNodeAgentServer server;
    std::shared_ptr<tolvane::FakeAgentChannel> channels = std::make_shared<tolvane::FakeAgentChannel>();
    QString space = QStringLiteral("space-1");
    // The factory makes a gateway per call, each with a share of the channels. The space override
    // reads the member when the provider is computed, so assigning the member alone does not
    // change a value already computed.
    ProviderContainer container{{computerGatewayProvider.overrideWithValue(ComputerGatewayFactory(
                                     [this] { return std::make_shared<OwningComputerGateway>(channels); })),
        activeSpaceIdProvider.overrideWith([this](Ref&) { return space; })}};
};

} // namespace tolvane::test
