/*
 * Decides whether a release manifest is accepted, from its raw bytes, a detached base64 signature
 * and a PEM certificate chain. verifyManifestSignature drives the work: it parses the chain,
 * checks the leaf's usage and platform, builds a path to the given roots and last verifies the
 * signature with the leaf's key. Root pools and chains share the same PEM and DER parsing, but a
 * bad certificate is dropped from a pool and fatal in a chain. The small deleters let unique_ptr
 * free the OpenSSL objects on early returns.
 */
#include "internal/update/release_signature.h"

#include "internal/update/paths.h"
#include "internal/update/pem_blocks.h"

#include <openssl/asn1.h>
#include <openssl/x509v3.h>

namespace updater {

namespace {

struct StoreFree {
    void operator()(X509_STORE* p) const { X509_STORE_free(p); }
};
struct StoreCtxFree {
    void operator()(X509_STORE_CTX* p) const { X509_STORE_CTX_free(p); }
};
// Frees the stack alone and not the certificates in it, which still belong to the X509Ptr values
// of the chain.
struct StackFree {
    void operator()(STACK_OF(X509) * p) const { sk_X509_free(p); }
};
struct EkuFree {
    void operator()(EXTENDED_KEY_USAGE* p) const { EXTENDED_KEY_USAGE_free(p); }
};
struct ObjFree {
    void operator()(ASN1_OBJECT* p) const { ASN1_OBJECT_free(p); }
};
struct TypeFree {
    void operator()(ASN1_TYPE* p) const { ASN1_TYPE_free(p); }
};

// The 1 makes OBJ_txt2obj accept dotted numbers only, so the text is not looked up as a name.
std::unique_ptr<ASN1_OBJECT, ObjFree> oid(const char* text)
{
    return std::unique_ptr<ASN1_OBJECT, ObjFree>(OBJ_txt2obj(text, 1));
}

Result<X509Ptr> parseDer(const std::string& der)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert)
        return Error("x509: " + opensslErrorText());
    return adoptX509(cert);
}

Status checkLeafUsage(X509* leaf)
{
    const uint32_t flags = X509_get_extension_flags(leaf);
    // The presence test matters: X509_get_key_usage returns all bits set when the extension is
    // absent, so the digitalSignature test alone would pass such a leaf.
    if ((flags & EXFLAG_CA) || !(flags & EXFLAG_KUSAGE) || !(X509_get_key_usage(leaf) & KU_DIGITAL_SIGNATURE))
        return Error("发布签名 Leaf 的 CA/KeyUsage 无效");
    std::unique_ptr<EXTENDED_KEY_USAGE, EkuFree> eku(
        static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(leaf, NID_ext_key_usage, nullptr, nullptr)));
    auto want = oid(kReleaseSigningOid);
    // Success is the return inside the loop. A missing ExtendedKeyUsage and one without the
    // private OID end in the same error.
    if (eku)
        for (int i = 0; i < sk_ASN1_OBJECT_num(eku.get()); ++i)
            if (OBJ_cmp(sk_ASN1_OBJECT_value(eku.get(), i), want.get()) == 0)
                return {};
    return Error("发布签名 Leaf 缺少 Client Release Signing OID");
}

// Needs at least one certificate in chain, as chain[0] is read untested; parseCertificateChain
// guarantees two.
Status verifyChain(const CertPool& roots, const std::vector<X509Ptr>& chain, const Timestamp& at)
{
    std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
    // The store takes its own reference to a root, so freeing it leaves the pool intact.
    for (const auto& root : roots.certs)
        X509_STORE_add_cert(store.get(), root.get());
    // Certificates behind the leaf only help to build the path. A root sent along in the chain
    // does not count unless the pool holds it too.
    std::unique_ptr<STACK_OF(X509), StackFree> untrusted(sk_X509_new_null());
    for (size_t i = 1; i < chain.size(); ++i)
        sk_X509_push(untrusted.get(), chain[i].get());
    // The context borrows the store, leaf and stack, so it is declared last and thus destroyed
    // first.
    std::unique_ptr<X509_STORE_CTX, StoreCtxFree> ctx(X509_STORE_CTX_new());
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), chain[0].get(), untrusted.get()) != 1)
        return wrap("验证发布签名证书链", Error(opensslErrorText()));
    const time_t when = at.isZero() ? time(nullptr) : static_cast<time_t>(at.unixSeconds);
    X509_VERIFY_PARAM_set_time(X509_STORE_CTX_get0_param(ctx.get()), when);
    if (X509_verify_cert(ctx.get()) != 1)
        return wrap("验证发布签名证书链",
                    Error(std::string("x509: ") + X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx.get()))));
    return {};
}

} // namespace

// An unparsable certificate is skipped without an error, so the pool can come out empty;
// systemRootPool tests for that.
CertPool certPoolFromPem(std::string_view pem)
{
    CertPool pool;
    for (const auto& block : decodePemBlocks(pem)) {
        if (block.type != "CERTIFICATE")
            continue;
        auto cert = parseDer(block.der);
        if (cert.ok())
            pool.certs.push_back(cert.value());
    }
    return pool;
}

Result<CertPoolPtr> systemRootPool()
{
    auto pool = std::make_shared<CertPool>(certPoolFromPem(kBuiltInSystemRootPem));
    if (pool->certs.empty())
        return Error("内置 System Root CA 无效");
    return CertPoolPtr(pool);
}

// Keeps file order: the first certificate is taken as the leaf, the rest as intermediates.
Result<std::vector<X509Ptr>> parseCertificateChain(std::string_view bytes)
{
    std::vector<X509Ptr> chain;
    for (const auto& block : decodePemBlocks(bytes)) {
        if (block.type != "CERTIFICATE")
            continue;
        auto cert = parseDer(block.der);
        if (!cert.ok())
            return wrap("解析发布签名证书链", cert.error());
        chain.push_back(cert.value());
    }
    if (chain.size() < 2)
        return Error("发布签名证书链至少需要 Leaf 和中间 CA");
    return chain;
}

// The extension's octets hold a second DER value, which is decoded before the text is read. For
// example, 0C 05 6C 69 6E 75 78 is a UTF8String of five bytes and gives "linux".
Result<std::string> certificatePlatform(X509* cert)
{
    auto want = oid(kPlatformExtensionOid);
    const int index = X509_get_ext_by_OBJ(cert, want.get(), -1);
    if (index < 0)
        return Error("发布签名 Leaf 缺少平台扩展");
    const ASN1_OCTET_STRING* value = X509_EXTENSION_get_data(X509_get_ext(cert, index));
    const unsigned char* p = ASN1_STRING_get0_data(value);
    const unsigned char* start = p;
    const long length = ASN1_STRING_length(value);
    std::unique_ptr<ASN1_TYPE, TypeFree> decoded(d2i_ASN1_TYPE(nullptr, &p, length));
    // Decoding moves p past what it consumed. For the seven octets above the difference must be 7,
    // so a trailing eighth byte makes the extension invalid.
    if (!decoded || p - start != length)
        return Error("发布签名 Leaf 的平台扩展无效");
    // Only for string types does the union hold an asn1_string; reading it for a BOOLEAN, say,
    // would be wrong.
    switch (decoded->type) {
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING:
    case V_ASN1_NUMERICSTRING:
        break;
    default:
        return Error("发布签名 Leaf 的平台扩展无效");
    }
    const ASN1_STRING* text = decoded->value.asn1_string;
    std::string platform = trimBlanks(std::string_view(reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)),
                                                       static_cast<size_t>(ASN1_STRING_length(text))));
    if (platform.empty())
        return Error("发布签名 Leaf 的平台扩展为空");
    return platform;
}

Status verifyManifestSignature(const CertPoolPtr& roots, std::string_view platform, std::string_view manifest,
                               std::string_view signature, std::string_view chainBytes, const Timestamp& at)
{
    if (!roots)
        return Error("发布 System Root CA 为空");
    auto chain = parseCertificateChain(chainBytes);
    if (!chain.ok())
        return chain.error();
    X509* leaf = chain.value().front().get();
    if (auto err = checkLeafUsage(leaf))
        return err;
    auto leafPlatform = certificatePlatform(leaf);
    if (!leafPlatform.ok())
        return leafPlatform.error();
    if (leafPlatform.value() != platform)
        return Error("发布签名 Leaf 平台不匹配: got=" + leafPlatform.value() + " want=" + std::string(platform));
    if (auto err = verifyChain(*roots, chain.value(), at))
        return err;
    // Borrowed from the leaf without a new reference, so it must not be freed here and lives only
    // as long as the chain.
    EVP_PKEY* key = X509_get0_pubkey(leaf);
    if (!isP256Key(key))
        return Error("发布签名 Leaf 必须使用 P-256 公钥");
    std::string der;
    if (!decodeBase64(trimBlanks(signature), der) || der.empty())
        return Error("发布清单签名格式无效");
    MdCtxPtr md(EVP_MD_CTX_new());
    // EVP_DigestVerify gives 0 for a mismatch and may give a negative value for other errors, so
    // only a comparison with 1 is a pass.
    if (!md || EVP_DigestVerifyInit(md.get(), nullptr, EVP_sha256(), nullptr, key) != 1
        || EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char*>(der.data()), der.size(),
                            reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size())
               != 1) {
        opensslErrorText();
        return Error("发布清单签名验证失败");
    }
    return {};
}

} // namespace updater
