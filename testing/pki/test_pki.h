#pragma once

// Everything a mutual-TLS test needs, made at run time: the authority the server trusts for
// clients and the client trusts for the server, the server's and the client's identities, and a
// foreign authority with a client it signed (which the server must refuse).
//
//   const TestPki& pki = sharedTestPki();        // made once per test process
//   pki.ca.certificatePem(), pki.server, pki.client, pki.foreignClient, pki.serverName
//   pki.writeTo(folder);                          // when a test needs files

#include "testing/pki/test_certificate_authority.h"

#include <filesystem>
#include <string>

namespace tolvane::test {

struct TestPki {
    // The server certificate carries `serverName` as DNS name and 127.0.0.1 as IP address.
    static TestPki create(const std::string& serverName = "node-agent.tolvane.test");

    std::string serverName;
    TestCertificateAuthority ca;
    TestCertificateAuthority foreignCa;
    PemIdentity server;
    PemIdentity client;
    PemIdentity foreignClient;

    // Writes ca.pem, server.pem, server.key, client.pem, client.key, foreign-ca.pem,
    // foreign-client.pem and foreign-client.key into `folder` (created if needed).
    void writeTo(const std::filesystem::path& folder) const;
};

const TestPki& sharedTestPki();

} // namespace tolvane::test
