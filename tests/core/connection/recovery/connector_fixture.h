#pragma once

// A connector under test with its own home folder (BRIVANTA_HOME layout) and fake time.

#include "core/connection/recovery/node_agent_connector.h"
#include "core/file/paths/app_dir.h"
#include "core/file/paths/native_paths.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {

inline void PrintTo(const NodeAgentConnectionState& state, std::ostream* out)
{
    *out << "{status " << static_cast<int>(state.status) << ", code " << state.errorCode << ", attempt "
         << state.attempt << "}";
}

class ConnectorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The app and the node agent's commands find the folders the same way.
        qputenv("BRIVANTA_HOME", home.path().toUtf8());
        AppDir::setPaths(*NativePaths::fromHomeOverride(home.path()));
        NodeAgentConnector::Options options;
        options.executable = [] { return test::FakeNodeAgentProcess::executablePath(); };
        connector = std::make_unique<NodeAgentConnector>(options);
        QObject::connect(connector.get(), &NodeAgentConnector::connectionStateChanged,
            [this](const NodeAgentConnectionState& state) { states.push_back(state); });
    }

    void TearDown() override
    {
        // Calls still open on the connector's channel end before the connector goes.
        EXPECT_TRUE(test::pumpUntil([this] {
            const auto channel = connector->currentChannel();
            return !channel || channel->calls().openCalls() == 0;
        })) << "a call is still open";
        connector.reset();
        AppDir::resetForTesting();
        qunsetenv("BRIVANTA_HOME");
    }

    // Runs fake time forward by `ms`, then lets real I/O settle until `done` holds.
    template <class Predicate>
    bool advanceUntil(qint64 ms, Predicate done)
    {
        clock.advance(ms);
        return test::pumpUntil(done);
    }

    bool isConnected() const { return connector->state().status == NodeAgentConnectionStatus::connected; }

    QTemporaryDir home;
    ScopedFakeClock clock;
    test::FakeNodeAgentProcess agent{home.path()};
    std::unique_ptr<NodeAgentConnector> connector;
    std::vector<NodeAgentConnectionState> states;
};

} // namespace tolvane
