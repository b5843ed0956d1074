/*
 * Creates throwaway keys and certificates for the tests and signs data with them. There are two
 * separate trees: a root with an intermediate that issues release leaves, and a self-signed TLS
 * authority that issues the server's certificate. The constructor builds both, issuers first, and
 * stores their PEM text; makeLeaf issues leaves on demand, with defects chosen by its options.
 * Certificates all pass through makeCert, while signBase64 works from PEM text alone and needs no
 * TestPki object.
 */
#include "test_pki.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <stdexcept>
#include <vector>

namespace updater::testing {

namespace {

// The first identifier serves as an extended key usage, the second names the private extension
// that makeLeaf adds.
constexpr const char* kReleaseSigningOid = "1.3.6.1.4.1.61823.7.1";
constexpr const char* kPlatformOid = "1.3.6.1.4.1.61823.7.2";

using KeyPtr = std::shared_ptr<EVP_PKEY>;
using CertPtr = std::shared_ptr<X509>;

// The shared pointer frees the key with OpenSSL's own function when its last holder goes.
KeyPtr newKey(const char* curve)
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve);
    if (!key)
        throw std::runtime_error("keygen");
    return KeyPtr(key, EVP_PKEY_free);
}

// Takes the value in OpenSSL's configuration syntax. The certificate needs its public key first,
// since "hash" is computed from it, and the issuer needs its key identifier before "keyid" can
// copy it.
void addExt(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error(std::string("extension ") + value);
    // X509_add_ext stores a copy at the end of the list, so the extension made here is freed here.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Stores the bytes as the extension's value without checking them, which lets a test put in
// malformed DER. The extension is marked non-critical.
void addRawExt(X509* cert, const char* oid, const std::string& der)
{
    ASN1_OBJECT* obj = OBJ_txt2obj(oid, 1);
    ASN1_OCTET_STRING* data = ASN1_OCTET_STRING_new();
    ASN1_OCTET_STRING_set(data, reinterpret_cast<const unsigned char*>(der.data()), static_cast<int>(der.size()));
    X509_EXTENSION* ext = X509_EXTENSION_create_by_OBJ(nullptr, obj, 0, data);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    ASN1_OCTET_STRING_free(data);
    ASN1_OBJECT_free(obj);
}

// The pointers are borrowed: keys and issuer must live until makeCert returns.
struct CertRequest {
    std::string commonName;
    EVP_PKEY* key;
    X509* issuer;  // null: self-signed
    EVP_PKEY* issuerKey;
    bool expired = false;
    // Pairs of OpenSSL extension number and configuration text, added in this order.
    std::vector<std::pair<int, std::string>> extensions;
};

CertPtr makeCert(const CertRequest& request)
{
    CertPtr cert(X509_new(), X509_free);
    X509* c = cert.get();
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(c, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // With the top bit clear the number fits its 8 bytes in DER; a first byte of 0xff becomes 0x7f
    // and needs no leading zero to stay positive.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c));
    BN_free(bn);
    // An expired certificate was valid from three days ago until yesterday, so it fails by its end
    // date and not by its start.
    if (request.expired) {
        X509_gmtime_adj(X509_getm_notBefore(c), -3 * 86400);
        X509_gmtime_adj(X509_getm_notAfter(c), -86400);
    } else {
        // Starting an hour back leaves room for a clock that runs slightly behind.
        X509_gmtime_adj(X509_getm_notBefore(c), -3600);
        X509_gmtime_adj(X509_getm_notAfter(c), 86400L * 30);
    }
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(request.commonName.c_str()),
                               -1, -1, 0);
    // A self-signed certificate names itself as issuer, and the extension context below treats it
    // the same way.
    X509_set_issuer_name(c, request.issuer ? X509_get_subject_name(request.issuer) : name);
    X509_set_pubkey(c, request.key);
    X509* issuer = request.issuer ? request.issuer : c;
    addExt(c, issuer, NID_subject_key_identifier, "hash");
    // Left out for self-signed certificates. "always" makes the call fail if the issuer has no key
    // identifier; certificates made here get theirs one step earlier.
    if (request.issuer)
        addExt(c, issuer, NID_authority_key_identifier, "keyid:always");
    for (const auto& [nid, value] : request.extensions)
        addExt(c, issuer, nid, value.c_str());
    // Signing comes last because the signature covers the names, dates and extensions set above.
    X509_sign(c, request.issuerKey, EVP_sha256());
    return cert;
}

std::string certPem(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    // `data` points into the BIO's own buffer, so the text is copied before the BIO is freed.
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

// The same key in either of two wrappings: PKCS#8 ("BEGIN PRIVATE KEY") or the traditional form
// that names the key type ("BEGIN EC PRIVATE KEY").
std::string keyPem(EVP_PKEY* key, bool pkcs8)
{
    BIO* bio = BIO_new(BIO_s_mem());
    if (pkcs8)
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    else
        PEM_write_bio_PrivateKey_traditional(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

// Tag 0x0c, one length byte, then the text: "abc" becomes 0c 03 61 62 63. A single length byte
// covers texts of up to 127 bytes.
std::string utf8StringDer(const std::string& text)
{
    std::string der;
    der += static_cast<char>(0x0c);
    der += static_cast<char>(text.size());
    return der + text;
}

} // namespace

struct TestPki::Impl {
    KeyPtr rootKey, intermediateKey, tlsKey, serverKey;
    CertPtr root, intermediate, tlsCa, server;
};

TestPki::TestPki() : impl_(std::make_unique<Impl>())
{
    auto& d = *impl_;
    const std::vector<std::pair<int, std::string>> caExt = {{NID_basic_constraints, "critical,CA:TRUE"},
                                                            {NID_key_usage, "critical,keyCertSign,cRLSign"}};
    d.rootKey = newKey("P-256");
    // No issuer and its own key as the issuer's key: self-signed.
    d.root = makeCert({"Test System Root CA", d.rootKey.get(), nullptr, d.rootKey.get(), false, caExt});
    d.intermediateKey = newKey("P-256");
    d.intermediate = makeCert({"Test Platform CA", d.intermediateKey.get(), d.root.get(), d.rootKey.get(), false, caExt});
    d.tlsKey = newKey("P-256");
    // Not linked to the root above, so trusting one tree says nothing about the other.
    d.tlsCa = makeCert({"Test TLS CA", d.tlsKey.get(), nullptr, d.tlsKey.get(), false, caExt});
    d.serverKey = newKey("P-256");
    // Clients check the address they connect to against the alternative name, so it must match the
    // host in ReleaseServer::baseUrl.
    d.server = makeCert({"127.0.0.1", d.serverKey.get(), d.tlsCa.get(), d.tlsKey.get(), false,
                         {{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_ext_key_usage, "serverAuth"},
                          {NID_key_usage, "critical,digitalSignature"}}});
    rootPem_ = certPem(d.root.get());
    intermediatePem_ = certPem(d.intermediate.get());
    tlsCaPem_ = certPem(d.tlsCa.get());
    serverCertPem_ = certPem(d.server.get());
    serverKeyPem_ = keyPem(d.serverKey.get(), true);
}

TestPki::~TestPki() = default;

// Each option changes one property of the leaf, so a test can spoil a single check and keep the
// rest valid.
Leaf TestPki::makeLeaf(const LeafOptions& o) const
{
    KeyPtr key = newKey(o.curve);
    std::vector<std::pair<int, std::string>> ext;
    ext.push_back({NID_basic_constraints, o.isCa ? "critical,CA:TRUE" : "critical,CA:FALSE"});
    ext.push_back({NID_key_usage, o.digitalSignature ? "critical,digitalSignature" : "critical,keyEncipherment"});
    ext.push_back({NID_ext_key_usage, o.releaseSigningUsage ? kReleaseSigningOid : "codeSigning"});
    // Issuer and issuer key hang on the same flag; a mixed pair would give a signature that
    // doesn't verify against the named issuer.
    X509* issuer = o.signedByRoot ? impl_->root.get() : impl_->intermediate.get();
    EVP_PKEY* issuerKey = o.signedByRoot ? impl_->rootKey.get() : impl_->intermediateKey.get();
    CertPtr cert = makeCert({"Test Release Leaf", key.get(), issuer, issuerKey, o.expired, ext});
    if (o.platformExtension) {
        // Re-sign after adding the private extension, which the config API cannot express.
        addRawExt(cert.get(), kPlatformOid, o.platformDer.empty() ? utf8StringDer(o.platform) : o.platformDer);
        // Replaces the signature from makeCert, which doesn't cover the extension just added.
        X509_sign(cert.get(), issuerKey, EVP_sha256());
    }
    // The first key text is the traditional form, the second PKCS#8; both hold the same key.
    return Leaf{certPem(cert.get()), keyPem(key.get(), false), keyPem(key.get(), true)};
}

// Accepts either key form, as the PEM reader recognises both. The result is base64 on one line
// with a newline at its end.
std::string TestPki::signBase64(const std::string& keyPemText, const std::string& data)
{
    BIO* bio = BIO_new_mem_buf(keyPemText.data(), static_cast<int>(keyPemText.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t len = 0;
    EVP_DigestSignInit(md, nullptr, EVP_sha256(), nullptr, key);
    // With no buffer this only reports the largest possible length. An ECDSA signature in DER
    // varies in size, so the real call may write less and `sig` is cut to fit.
    EVP_DigestSign(md, nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    std::string sig(len, '\0');
    EVP_DigestSign(md, reinterpret_cast<unsigned char*>(sig.data()), &len,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    sig.resize(len);
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(key);
    // Four characters for each started group of three bytes, plus one for the zero that
    // EVP_EncodeBlock appends: 71 bytes need 96 + 1. The returned count leaves out that zero, and
    // the resize drops it.
    std::string b64(4 * ((sig.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), reinterpret_cast<const unsigned char*>(sig.data()),
                            static_cast<int>(sig.size()));
    b64.resize(static_cast<size_t>(n));
    return b64 + "\n";
}

} // namespace updater::testing
