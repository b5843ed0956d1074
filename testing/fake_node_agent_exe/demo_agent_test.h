#pragma once

// The fake-node-agent executable in a temporary home, and a channel to it with the credentials
// it handed out, as the app connects to its node agent: the fixture of the tests that run the
// app's own services against the demo. Header only; a suite using it links app_connection.
//
//   class DemoGifTest : public test::DemoAgentTest {};
//   TEST_F(DemoGifTest, ...) { VideoGrpcService video(channels); ... }

#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/transport/local_client_channel.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {

class DemoAgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(agent.start());
        QFile document(home.filePath(QStringLiteral("fake_node_agent/credentials.json")));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        channels.channel = std::make_shared<LocalClientChannel>(
            LocalChannelCredentials::decode(QString::fromUtf8(document.readAll())), agent.port());
    }
    void TearDown() override
    {
        channels.channel.reset();
        agent.stop();
    }

    QTemporaryDir home;
    FakeNodeAgentProcess agent{home.path()};
    SettableChannelProvider channels;
};

} // namespace tolvane::test
