// Every call the app makes of the node agent finds a handler in the demo's node agent (the
// fake-node-agent executable that scripts/demo starts), or stands in calls_left_out.txt with
// the reason the demo leaves it out. The list is kept true both ways: a listed call the demo
// serves, or that the app no longer makes, fails as an unlisted one does.

#include "call_probe.h"
#include "client_calls.h"

#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tolvane {
namespace {

const std::filesystem::path kSourceRoot = TOLVANE_SOURCE_ROOT;

// "<path> <reason>" a line; "#" starts a comment line.
std::map<std::string, std::string> callsLeftOut()
{
    std::ifstream in(kSourceRoot / "tests/testing/demo_agent/calls_left_out.txt");
    std::map<std::string, std::string> reasons;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream words(line);
        std::string path;
        std::string reason;
        words >> path;
        std::getline(words >> std::ws, reason);
        reasons[path] = reason;
    }
    return reasons;
}

// A channel as the app opens one, from the credentials the serving agent handed out.
std::shared_ptr<grpc::Channel> channelTo(const QString& home, int port)
{
    QFile document(home + QStringLiteral("/fake_node_agent/credentials.json"));
    if (!document.open(QIODevice::ReadOnly))
        return nullptr;
    const auto credentials = nlohmann::json::parse(document.readAll().toStdString());
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = credentials.at("ca_certificate").get<std::string>();
    tls.pem_cert_chain = credentials.at("client_certificate").get<std::string>();
    tls.pem_private_key = credentials.at("client_key").get<std::string>();
    grpc::ChannelArguments arguments;
    arguments.SetSslTargetNameOverride(credentials.at("authority").get<std::string>());
    return grpc::CreateCustomChannel("127.0.0.1:" + std::to_string(port), grpc::SslCredentials(tls), arguments);
}

std::string listed(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += "\n  " + path;
    return text;
}

TEST(DemoAgentCalls, EveryCallOfTheAppIsAnsweredOrListedWithItsReason)
{
    const std::vector<test::ClientCall> calls = test::clientCalls(kSourceRoot);
    // The app's facade clients make several hundred calls; far fewer means the scan lost them.
    ASSERT_GT(calls.size(), 400U);
    std::vector<std::string> paths;
    for (const auto& call : calls)
        paths.push_back(call.path);

    QTemporaryDir home;
    test::FakeNodeAgentProcess agent(home.path());
    // Empty requests convert nothing; the stand-in files keep ffmpeg out of it.
    agent.setEnvironment(QStringLiteral("FAKE_NODE_AGENT_MEDIA"), QStringLiteral("stand-in"));
    ASSERT_TRUE(agent.start());
    const auto channel = channelTo(home.path(), agent.port());
    ASSERT_TRUE(channel);
    const std::vector<test::ProbeAnswer> answers = test::probeEach(channel, paths, std::chrono::seconds(5));

    const std::map<std::string, std::string> leftOut = callsLeftOut();
    const std::set<std::string> made(paths.begin(), paths.end());
    std::vector<std::string> unanswered;
    std::vector<std::string> listedButServed;
    for (const test::ProbeAnswer& answer : answers) {
        const bool listed = leftOut.count(answer.path) > 0;
        if (!answer.handled() && !listed)
            unanswered.push_back(answer.path + " (" + std::to_string(answer.code) + " " + answer.message + ")");
        if (answer.handled() && listed)
            listedButServed.push_back(answer.path);
    }
    std::vector<std::string> notMade;
    std::vector<std::string> withoutReason;
    for (const auto& [path, reason] : leftOut) {
        if (!made.count(path))
            notMade.push_back(path);
        if (reason.empty())
            withoutReason.push_back(path);
    }
    EXPECT_TRUE(unanswered.empty()) << "calls of the app the demo does not answer:" << listed(unanswered);
    EXPECT_TRUE(listedButServed.empty()) << "listed as left out, but answered:" << listed(listedButServed);
    EXPECT_TRUE(notMade.empty()) << "listed as left out, but the app makes no such call:" << listed(notMade);
    EXPECT_TRUE(withoutReason.empty()) << "left out without a reason:" << listed(withoutReason);
    agent.stop();
}

} // namespace
} // namespace tolvane
