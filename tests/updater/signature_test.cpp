/*
 * Verifies signed release manifests against a certificate chain and a root pool, and signs
 * manifest files with the matching command. A test key hierarchy issues leaf certificates on
 * demand, so each test makes a leaf with the property it needs, signs the manifest text and checks
 * the result. As a status is false on success, EXPECT_FALSE on a verification means that it
 * passed. The last test loads the built-in root instead of the test one.
 */
#include "internal/update/release_signature.h"
#include "release_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace updater {
namespace {

using testing::Leaf;
using testing::LeafOptions;
using testing::TestPki;

// One PKI for the whole suite: key generation is the slow part.
class UpdaterSignatureTest : public ::testing::Test {
protected:
    // Runs once for this suite and again for the parameterised suite derived from it. Both use the
    // same pki_ pointer, which works because googletest finishes one suite, including its
    // teardown, before it sets up the next.
    static void SetUpTestSuite() { pki_ = new TestPki(); }
    static void TearDownTestSuite() { delete pki_; }

    CertPoolPtr roots() const { return std::make_shared<CertPool>(certPoolFromPem(pki_->rootPem())); }
    Status verify(const Leaf& leaf, const std::string& manifest, const std::string& signature,
                  const std::string& platform = "darwin") const
    {
        return verifyManifestSignature(roots(), platform, manifest, signature, pki_->chainFor(leaf), Timestamp{});
    }

    static TestPki* pki_;
    const std::string manifest_ = "{\"release_id\":\"r1\"}\n";
};

TestPki* UpdaterSignatureTest::pki_ = nullptr;

TEST_F(UpdaterSignatureTest, VerifiesAGoodSignatureAlsoSplitOverLines)
{
    Leaf leaf = pki_->makeLeaf();
    std::string sig = TestPki::signBase64(leaf.keyPkcs8Pem, manifest_);
    EXPECT_FALSE(verify(leaf, manifest_, sig));
    // Breaks the text after 20 and 40 characters, once with LF and once with CRLF. White space
    // inside and around the base64 must not change the signature.
    std::string split = sig.substr(0, 20) + "\n" + sig.substr(20, 20) + "\r\n" + sig.substr(40);
    EXPECT_FALSE(verify(leaf, manifest_, "  " + split + "  "));
}

// One row of the catalogue: how the leaf is made, which chain is presented with it, and the start
// of the expected error.
struct BadChain {
    const char* name;
    LeafOptions leaf;
    std::function<std::string(const TestPki&, const Leaf&)> chain;  // null: leaf + Platform CA
    std::string message;
};

void PrintTo(const BadChain& c, std::ostream* os)
{
    *os << c.name;
}

// Inherits the fixture to reuse its key hierarchy and roots, and adds the parameter through the
// interface class, since TestWithParam would bring in a second Test base.
class UpdaterBadChainTest : public UpdaterSignatureTest, public ::testing::WithParamInterface<BadChain> {};

TEST_P(UpdaterBadChainTest, FailsWithItsMessage)
{
    const BadChain& c = GetParam();
    Leaf leaf = pki_->makeLeaf(c.leaf);
    const std::string chain = c.chain ? c.chain(*pki_, leaf) : pki_->chainFor(leaf);
    // The signature is made with the leaf's own key over the unchanged manifest, so a failure
    // comes from the chain or the leaf and not from the signature.
    auto err = verifyManifestSignature(roots(), "darwin", manifest_, TestPki::signBase64(leaf.keyPkcs8Pem, manifest_),
                                       chain, Timestamp{});
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message().substr(0, c.message.size()), c.message);
}

// Applies one change to the default options and returns them, so that a table row can be written
// as a single expression.
LeafOptions with(std::function<void(LeafOptions&)> change)
{
    LeafOptions o;
    change(o);
    return o;
}

// Rows without a chain function present the leaf with its usual intermediate. leaf_only is signed
// by the root itself and is still refused, because the chain must include an intermediate. The
// platform_trailing bytes end in NUL, so their length is passed explicitly; a plain C string would
// lose that byte. foreign_intermediate builds a second hierarchy whose intermediate did not issue
// the leaf.
INSTANTIATE_TEST_SUITE_P(UpdaterCatalogue, UpdaterBadChainTest, ::testing::Values(
    BadChain{"leaf_only", with([](LeafOptions& o) { o.signedByRoot = true; }),
             [](const TestPki&, const Leaf& l) { return l.certPem; }, "发布签名证书链至少需要 Leaf 和中间 CA"},
    BadChain{"garbage_cert", {}, [](const TestPki& p, const Leaf&) {
                 return "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n" + p.intermediatePem(); },
             "解析发布签名证书链: "},
    BadChain{"leaf_is_ca", with([](LeafOptions& o) { o.isCa = true; }), nullptr, "发布签名 Leaf 的 CA/KeyUsage 无效"},
    BadChain{"no_digital_signature", with([](LeafOptions& o) { o.digitalSignature = false; }), nullptr,
             "发布签名 Leaf 的 CA/KeyUsage 无效"},
    BadChain{"no_release_usage", with([](LeafOptions& o) { o.releaseSigningUsage = false; }), nullptr,
             "发布签名 Leaf 缺少 Client Release Signing OID"},
    BadChain{"no_platform", with([](LeafOptions& o) { o.platformExtension = false; }), nullptr, "发布签名 Leaf 缺少平台扩展"},
    BadChain{"platform_not_string", with([](LeafOptions& o) { o.platformDer = std::string("\x02\x01\x05", 3); }), nullptr,
             "发布签名 Leaf 的平台扩展无效"},
    BadChain{"platform_trailing", with([](LeafOptions& o) { o.platformDer = std::string("\x0c\x01x\x00", 4); }), nullptr,
             "发布签名 Leaf 的平台扩展无效"},
    BadChain{"platform_blank", with([](LeafOptions& o) { o.platform = "  "; }), nullptr, "发布签名 Leaf 的平台扩展为空"},
    BadChain{"platform_linux", with([](LeafOptions& o) { o.platform = "linux"; }), nullptr,
             "发布签名 Leaf 平台不匹配: got=linux want=darwin"},
    BadChain{"expired", with([](LeafOptions& o) { o.expired = true; }), nullptr, "验证发布签名证书链: "},
    BadChain{"foreign_intermediate", {}, [](const TestPki&, const Leaf& l) {
                 TestPki other;
                 return l.certPem + other.intermediatePem(); }, "验证发布签名证书链: "},
    BadChain{"p384_leaf", with([](LeafOptions& o) { o.curve = "P-384"; }), nullptr, "发布签名 Leaf 必须使用 P-256 公钥"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterSignatureTest, RefusesBadSignatures)
{
    Leaf leaf = pki_->makeLeaf();
    const std::string good = TestPki::signBase64(leaf.keyPkcs8Pem, manifest_);
    struct Case {
        std::string manifest;
        std::string signature;
        const char* message;
    };
    std::string changed = manifest_;
    // Flips one bit and keeps the length, so only the content differs from what was signed.
    changed[3] ^= 1;
    // An empty or undecodable signature is a format error. A well-formed one fails verification if
    // the manifest has changed or if another leaf's key made it.
    for (const Case& c : {Case{manifest_, "", "发布清单签名格式无效"}, Case{manifest_, "!!!!", "发布清单签名格式无效"},
                          Case{changed, good, "发布清单签名验证失败"},
                          Case{manifest_, TestPki::signBase64(pki_->makeLeaf().keyPkcs8Pem, manifest_), "发布清单签名验证失败"}}) {
        auto err = verify(leaf, c.manifest, c.signature);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->message(), c.message);
    }
    // Everything else is valid here, so the error is due to the missing pool alone.
    EXPECT_EQ(verifyManifestSignature(nullptr, "darwin", manifest_, good, pki_->chainFor(leaf), Timestamp{})->message(),
              "发布 System Root CA 为空");
}

TEST_F(UpdaterSignatureTest, ChainSkipsOtherPemBlocks)
{
    Leaf leaf = pki_->makeLeaf();
    // A private key block sits between the two certificates; it must be passed over, neither
    // counted nor treated as an error.
    auto chain = parseCertificateChain(leaf.certPem + leaf.keySec1Pem + pki_->intermediatePem());
    ASSERT_TRUE(chain.ok());
    EXPECT_EQ(chain.value().size(), 2u);
}

TEST_F(UpdaterSignatureTest, SignCommandWritesAVerifiableSignatureAndRefusesWrongKeys)
{
    testing::TempDir dir;
    Leaf leaf = pki_->makeLeaf();
    testing::writeFile(dir / "chain.pem", pki_->chainFor(leaf));
    testing::writeFile(dir / "manifest.json", manifest_);
    // Both encodings of the same EC key, SEC 1 and PKCS #8, must be accepted.
    for (const std::string& key : {leaf.keySec1Pem, leaf.keyPkcs8Pem}) {
        testing::writeFile(dir / "key.pem", key, 0600);
        ASSERT_FALSE(signManifestFile(dir / "key.pem", dir / "chain.pem", dir / "manifest.json", dir / "m.sig"));
        // Reads the written file back through the verifier, so signing and verifying must agree on
        // the signature format.
        EXPECT_FALSE(verify(leaf, manifest_, testing::readFile(dir / "m.sig")));
    }
    Leaf p384 = pki_->makeLeaf(with([](LeafOptions& o) { o.curve = "P-384"; }));
    struct Case {
        std::string key;
        const char* message;
    };
    // chain.pem still holds the P-256 leaf, so the P-384 keys do not match it either. Their
    // message shows that the curve is checked before the key is compared with the certificate.
    for (const Case& c : {Case{pki_->makeLeaf().keySec1Pem, "发布签名私钥与 Leaf 证书不匹配"},
                          Case{p384.keySec1Pem, "发布签名私钥必须是 P-256"}, Case{p384.keyPkcs8Pem, "发布签名私钥必须是 P-256"},
                          Case{"not a key", "发布签名私钥不是 PEM"}}) {
        testing::writeFile(dir / "key.pem", c.key, 0600);
        auto err = signManifestFile(dir / "key.pem", dir / "chain.pem", dir / "manifest.json", dir / "bad.sig");
        ASSERT_TRUE(err);
        EXPECT_EQ(err->message(), c.message);
        // A refused key must leave no output file. The name differs from m.sig, which the
        // successful runs above have already written.
        EXPECT_FALSE(testing::exists(dir / "bad.sig"));
    }
}

TEST(UpdaterTrustAnchorTest, BuiltInRootLoads)
{
    auto pool = systemRootPool();
    ASSERT_TRUE(pool.ok());
    // Exactly one anchor is expected; adding another root to the built-in set means changing this
    // count.
    EXPECT_EQ(pool.value()->certs.size(), 1u);
}

} // namespace
} // namespace updater
