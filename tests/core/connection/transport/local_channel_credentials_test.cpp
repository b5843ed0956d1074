/*
 * Tests the JSON document that carries the local channel's certificates and key, first as text
 * given to decode and then as output of the agent's command through load. Most decode tests start
 * from one valid document and change a single thing, so the message they get belongs to that
 * change. Refusals use fixed messages that do not quote the input, since the input holds a private
 * key. The command tests pass the home folder in an environment variable, which has to be set
 * before load and removed afterwards.
 */
#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/transport/local_node_agent_identity.h"
#include "core/process/process_errors.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"
#include "testing/pki/test_pki.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace tolvane {
namespace {

using Json = nlohmann::ordered_json;

// Returns a new document on each call, so a case may alter its own without touching the next.
// Certificate and key come from one shared test PKI and belong together.
Json validDocument()
{
    const test::TestPki& pki = test::sharedTestPki();
    return Json{{"protocol", kLocalGrpcProtocol}, {"authority", kLocalNodeAgentAuthority},
        {"ca_certificate", pki.ca.certificatePem()}, {"client_certificate", pki.client.certificate},
        {"client_key", pki.client.privateKey}};
}

QString textOf(const Json& document)
{
    return QString::fromStdString(document.dump());
}

// Turns the outcome into text: the FormatError message, or "accepted" when nothing is thrown.
// Success and refusal can then be compared in the same way.
QString decodeFailure(const QString& text)
{
    try {
        LocalChannelCredentials::decode(text);
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("accepted");
}

TEST(LocalChannelCredentials, DecodesTheFiveMemberDocument)
{
    const LocalChannelCredentials credentials = LocalChannelCredentials::decode(textOf(validDocument()));
    EXPECT_EQ(credentials.authority, kLocalNodeAgentAuthority);
    EXPECT_EQ(credentials.caCertificate, test::sharedTestPki().ca.certificatePem());
    EXPECT_EQ(credentials.clientKey, test::sharedTestPki().client.privateKey);
}

struct BadDocument {
    const char* name;
    // Edits the document in place, after which it is turned into text and decoded.
    std::function<void(Json&)> change;
    const char* message;
};

TEST(LocalChannelCredentials, RefusesEveryDeviationWithAFixedMessage)
{
    const char* identity = "本地连接身份协议无效";
    const char* material = "本地连接证书或私钥无效";
    const test::TestPki& pki = test::sharedTestPki();
    // Faults in the members, their types or the two fixed names give the identity message;
    // unusable certificates and keys give the material one. A null key still leaves five members,
    // so counting alone would miss it. The foreign key is a real key and is refused for not
    // belonging to the client certificate.
    const std::vector<BadDocument> cases{
        {"sixth member", [](Json& d) { d["extra"] = "x"; }, identity},
        {"missing member", [](Json& d) { d.erase("client_key"); }, identity},
        {"null member", [](Json& d) { d["client_key"] = nullptr; }, identity},
        {"key as a number", [](Json& d) { d["client_key"] = 7; }, identity},
        {"other protocol version", [](Json& d) { d["protocol"] = "tolvane-local-grpc/v2"; }, identity},
        {"other authority", [](Json& d) { d["authority"] = "localhost"; }, identity},
        {"array document", [](Json& d) { d = Json::array({d}); }, identity},
        {"garbage certificate", [](Json& d) { d["ca_certificate"] = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"; }, material},
        {"no certificate", [](Json& d) { d["client_certificate"] = "plain text"; }, material},
        {"key of another identity", [&](Json& d) { d["client_key"] = pki.foreignClient.privateKey; }, material},
        {"key is a certificate", [&](Json& d) { d["client_key"] = pki.client.certificate; }, material},
    };
    for (const BadDocument& bad : cases) {
        Json document = validDocument();
        bad.change(document);
        EXPECT_EQ(decodeFailure(textOf(document)), QString::fromUtf8(bad.message)) << bad.name;
    }
}

TEST(LocalChannelCredentials, ARepeatedMemberIsASixthMember)
{
    // The parser keeps the last of two equal keys, so this document reads as the valid one.
    QString text = textOf(validDocument());
    // Position 1 is just behind the opening brace, so the stale key comes first and the genuine
    // one last.
    text.insert(1, QStringLiteral("\"client_key\":\"stale\","));
    EXPECT_EQ(decodeFailure(text), QStringLiteral("本地连接身份协议无效"));
}

TEST(LocalChannelCredentials, ParserErrorsNeverQuoteTheDocument)
{
    // Cutting off the closing brace breaks the JSON but leaves the whole private key in the text,
    // where a quoted parser error could expose it.
    const QString broken = textOf(validDocument()).chopped(1);
    const QString message = decodeFailure(broken);
    EXPECT_EQ(message, QStringLiteral("本地凭据不是有效的 JSON"));
    EXPECT_FALSE(message.contains(QStringLiteral("PRIVATE KEY")));
}

TEST(LocalChannelCredentials, SizeLimitIsExactly16384Characters)
{
    // Blank padding keeps the JSON valid, so the limit is what decides.
    const QString document = textOf(validDocument());
    // Adds 16384 minus the document's length in blanks, to land exactly on the limit.
    const QString atLimit = document + QString(LocalChannelCredentials::kMaxDocumentLength - document.size(), QLatin1Char(' '));
    // Also stops the test if the document alone is already longer than the limit, as no padding
    // would then be added.
    ASSERT_EQ(atLimit.size(), 16384);
    EXPECT_EQ(decodeFailure(atLimit), QStringLiteral("accepted"));
    EXPECT_EQ(decodeFailure(atLimit + QLatin1Char(' ')), QStringLiteral("本地凭据过大"));
}

class CredentialsCommand : public ::testing::Test {
protected:
    // Declared before the agent, which takes its path, and so removed after the agent object is
    // gone.
    QTemporaryDir home;
    test::FakeNodeAgentProcess agent{home.path()};
};

TEST_F(CredentialsCommand, LoadsWhatTheRunningAgentHandsOut)
{
    ASSERT_TRUE(agent.start());
    // Set before load so that the command it runs looks under the same home as the started agent.
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    const LocalChannelCredentials credentials = testing::waitForTask(
        LocalChannelCredentials::load({.executable = test::FakeNodeAgentProcess::executablePath()}));
    // The variable belongs to the whole process and would otherwise reach later tests.
    qunsetenv("BRIVANTA_HOME");
    EXPECT_EQ(credentials.authority, kLocalNodeAgentAuthority);
    EXPECT_NE(credentials.clientKey.find("PRIVATE KEY"), std::string::npos);
}

TEST_F(CredentialsCommand, NonZeroExitIsTheFixedStateError)
{
    // No agent has written credentials under this home: the command exits 1.
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    try {
        testing::waitForTask(LocalChannelCredentials::load({.executable = test::FakeNodeAgentProcess::executablePath()}));
        // Records a failure without leaving the function, so the variable is still removed below.
        ADD_FAILURE() << "load succeeded";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("本地连接凭据不可用"));
    }
    qunsetenv("BRIVANTA_HOME");
}

} // namespace
} // namespace tolvane
