#pragma once

// A certificate authority made at run time with OpenSSL (ECDSA P-256, SHA-256), for tests that
// need real TLS. Nothing is read from or written to disk.
//
//   TestCertificateAuthority ca("Test CA");
//   PemIdentity server = ca.issueServer("node-agent.test", {"node-agent.test"}, {"127.0.0.1"});
//   PemIdentity client = ca.issueClient("tolvane-ui");
//   grpc::SslServerCredentialsOptions ... ca.certificatePem(), server.certificate, server.privateKey

#include <memory>
#include <string>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace tolvane::test {

// A certificate and its private key, both PEM ("BEGIN CERTIFICATE", "BEGIN PRIVATE KEY").
struct PemIdentity {
    std::string certificate;
    std::string privateKey;
};

class TestCertificateAuthority {
public:
    explicit TestCertificateAuthority(const std::string& commonName);
    ~TestCertificateAuthority();
    TestCertificateAuthority(TestCertificateAuthority&&) noexcept;
    TestCertificateAuthority& operator=(TestCertificateAuthority&&) noexcept;

    const std::string& certificatePem() const { return certificatePem_; }

    // A server certificate (serverAuth) whose subject alternative names are the given DNS names
    // and IP addresses.
    PemIdentity issueServer(const std::string& commonName, const std::vector<std::string>& dnsNames,
        const std::vector<std::string>& ipAddresses = {}) const;
    // A client certificate (clientAuth).
    PemIdentity issueClient(const std::string& commonName) const;

private:
    struct KeyFree { void operator()(EVP_PKEY* key) const; };
    struct CertificateFree { void operator()(X509* certificate) const; };

    PemIdentity issue(const std::string& commonName, const std::string& extendedUsage,
        const std::string& subjectAltNames) const;

    std::unique_ptr<EVP_PKEY, KeyFree> key_;
    std::unique_ptr<X509, CertificateFree> certificate_;
    std::string certificatePem_;
};

} // namespace tolvane::test
