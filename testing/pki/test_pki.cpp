/*
 * Creates two unrelated authorities with the identities they sign, and can write the PEM texts to
 * a folder. create works in memory alone; sharedTestPki keeps one result for the whole process.
 */
#include "testing/pki/test_pki.h"

#include <fstream>
#include <stdexcept>

namespace tolvane::test {
namespace {

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a file that could not be opened, since writing to such a stream fails.
    if (!out) {
        throw std::runtime_error("test PKI: cannot write " + path.string());
    }
}

} // namespace

TestPki TestPki::create(const std::string& serverName)
{
    TestCertificateAuthority ca("Tolvane Test CA");
    TestCertificateAuthority foreignCa("Foreign Test CA");
    PemIdentity server = ca.issueServer(serverName, {serverName}, {"127.0.0.1"});
    PemIdentity client = ca.issueClient("tolvane-ui");
    // Same common name as the trusted client, so a server cannot tell the two apart by name, only
    // by who signed.
    PemIdentity foreignClient = foreignCa.issueClient("tolvane-ui");
    // The authorities are moved last: once moved from, they could not issue.
    return TestPki{serverName, std::move(ca), std::move(foreignCa), std::move(server),
        std::move(client), std::move(foreignClient)};
}

void TestPki::writeTo(const std::filesystem::path& folder) const
{
    std::filesystem::create_directories(folder);
    writeFile(folder / "ca.pem", ca.certificatePem());
    writeFile(folder / "server.pem", server.certificate);
    writeFile(folder / "server.key", server.privateKey);
    writeFile(folder / "client.pem", client.certificate);
    writeFile(folder / "client.key", client.privateKey);
    writeFile(folder / "foreign-ca.pem", foreignCa.certificatePem());
    writeFile(folder / "foreign-client.pem", foreignClient.certificate);
    writeFile(folder / "foreign-client.key", foreignClient.privateKey);
}

const TestPki& sharedTestPki()
{
    static const TestPki pki = TestPki::create();
    return pki;
}

} // namespace tolvane::test
