/*
 * Signs a release manifest with an EC private key and stores the signature as base64 text. Key and
 * certificate chain are loaded and matched before the manifest is read, so a wrong key never
 * produces a signature file. The signature covers the file's exact bytes, so even a changed blank
 * afterwards makes it invalid.
 */
#include "internal/update/atomic_file.h"
#include "internal/update/file_io.h"
#include "internal/update/pem_blocks.h"
#include "internal/update/release_signature.h"

#include <openssl/ec.h>

namespace updater {

namespace {

struct P8Free {
    void operator()(PKCS8_PRIV_KEY_INFO* p) const { PKCS8_PRIV_KEY_INFO_free(p); }
};

} // namespace

// Uses the first PEM block and ignores its label: the bytes are tried as a plain EC key first,
// then as PKCS#8.
Result<PkeyPtr> loadECDSAPrivateKey(const std::string& path)
{
    auto data = readWholeFile(path);
    if (!data.ok())
        return wrap("读取发布签名私钥", data.error());
    auto blocks = decodePemBlocks(data.value());
    if (blocks.empty())
        return Error("发布签名私钥不是 PEM");
    const std::string& der = blocks.front().der;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    PkeyPtr key(d2i_PrivateKey(EVP_PKEY_EC, nullptr, &p, static_cast<long>(der.size())));
    if (!key) {
        // Called for its side effect: it empties the error queue, so a later message describes the
        // PKCS#8 attempt and not the first one.
        opensslErrorText();
        // The d2i functions can advance the pointer, so the second attempt sets it back to the
        // start.
        p = reinterpret_cast<const unsigned char*>(der.data());
        std::unique_ptr<PKCS8_PRIV_KEY_INFO, P8Free> info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der.size())));
        if (info)
            key.reset(EVP_PKCS82PKEY(info.get()));
        if (!key)
            return wrap("解析发布签名私钥", Error("x509: " + opensslErrorText()));
    }
    if (!isP256Key(key.get()))
        return Error("发布签名私钥必须是 P-256");
    return key;
}

Status signManifestFile(const std::string& keyPath, const std::string& chainPath, const std::string& manifestPath,
                        const std::string& signaturePath)
{
    auto key = loadECDSAPrivateKey(keyPath);
    if (!key.ok())
        return key.error();
    auto chainBytes = readWholeFile(chainPath);
    if (!chainBytes.ok())
        return wrap("读取发布签名证书链", chainBytes.error());
    auto chain = parseCertificateChain(chainBytes.value());
    if (!chain.ok())
        return chain.error();
    // The leaf is the first certificate of the chain. This pointer is borrowed from it and must
    // not be freed.
    EVP_PKEY* leafKey = X509_get0_pubkey(chain.value().front().get());
    if (!leafKey || EVP_PKEY_get_base_id(leafKey) != EVP_PKEY_EC || EVP_PKEY_eq(leafKey, key.value().get()) != 1)
        return Error("发布签名私钥与 Leaf 证书不匹配");
    auto manifest = readWholeFile(manifestPath);
    if (!manifest.ok())
        return wrap("读取发布清单", manifest.error());
    MdCtxPtr md(EVP_MD_CTX_new());
    size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(manifest.value().data());
    if (!md || EVP_DigestSignInit(md.get(), nullptr, EVP_sha256(), nullptr, key.value().get()) != 1
        || EVP_DigestSign(md.get(), nullptr, &length, data, manifest.value().size()) != 1)
        return wrap("签署发布清单", Error(opensslErrorText()));
    // The first EVP_DigestSign call gave an upper bound. DER-encoded ECDSA signatures vary in
    // length, so the string is cut to the real length after signing.
    std::string signature(length, '\0');
    if (EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                       manifest.value().size())
        != 1)
        return wrap("签署发布清单", Error(opensslErrorText()));
    signature.resize(length);
    return writeFileAtomic(signaturePath, encodeBase64(signature) + "\n", 0644);
}

} // namespace updater
