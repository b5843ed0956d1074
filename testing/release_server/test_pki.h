#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace updater::testing {

// What a release signing leaf carries; each field can be spoiled to test one rule of the chain.
struct LeafOptions {
    std::string platform = "darwin";
    bool platformExtension = true;
    std::string platformDer;  // raw extension value; empty: a UTF8String of `platform`
    bool isCa = false;
    bool digitalSignature = true;
    bool releaseSigningUsage = true;
    const char* curve = "P-256";
    bool expired = false;
    bool signedByRoot = false;  // skip the Platform CA
};

struct Leaf {
    std::string certPem;
    std::string keySec1Pem;
    std::string keyPkcs8Pem;
};

// A release signing hierarchy (root, "Platform CA", leaves) and a TLS authority with a server
// certificate for 127.0.0.1, all made in memory at test time. Nothing is committed.
class TestPki {
public:
    TestPki();
    ~TestPki();

    const std::string& rootPem() const { return rootPem_; }
    const std::string& intermediatePem() const { return intermediatePem_; }
    const std::string& tlsCaPem() const { return tlsCaPem_; }
    const std::string& serverCertPem() const { return serverCertPem_; }
    const std::string& serverKeyPem() const { return serverKeyPem_; }

    Leaf makeLeaf(const LeafOptions& options = {}) const;
    // Leaf followed by the Platform CA: the chain file of a release.
    std::string chainFor(const Leaf& leaf) const { return leaf.certPem + intermediatePem_; }
    // A DER signature of the SHA-256 of data in base64 with a newline, as the sign command writes it.
    static std::string signBase64(const std::string& keyPem, const std::string& data);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string rootPem_, intermediatePem_, tlsCaPem_, serverCertPem_, serverKeyPem_;
};

} // namespace updater::testing
