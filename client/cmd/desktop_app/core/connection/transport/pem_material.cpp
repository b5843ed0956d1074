/*
 * Parses the CA text, the certificate chain and the private key with OpenSSL, then checks that key
 * and chain belong together. Failures end in reject, which throws one fixed FormatError, and the
 * parsed objects are freed on return or throw.
 */
#include "core/connection/transport/pem_material.h"

#include "core/utils/app_errors.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace tolvane {

namespace {

struct BioFree { void operator()(BIO* bio) const { BIO_free(bio); } };
struct X509Free { void operator()(X509* certificate) const { X509_free(certificate); } };
struct KeyFree { void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); } };

using Bio = std::unique_ptr<BIO, BioFree>;
using Certificate = std::unique_ptr<X509, X509Free>;

// Empties OpenSSL's per-thread error queue before throwing, so that later OpenSSL calls on this
// thread do not find stale entries.
[[noreturn]] void reject()
{
    ERR_clear_error();
    throw FormatError(QStringLiteral("本地连接证书或私钥无效"));
}

// The BIO reads the string's own buffer without copying it, so pem must outlive the returned BIO.
Bio memoryBio(const std::string& pem)
{
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) {
        reject();
    }
    return bio;
}

// Refuses any pass phrase prompt: the key must be stored in the clear.
int noPassPhrase(char*, int, int, void*)
{
    return -1;
}

// All certificates of a PEM text; any block that does not parse, or trailing garbage after the
// last certificate, rejects the whole text.
std::vector<Certificate> certificatesOf(const std::string& pem)
{
    Bio bio = memoryBio(pem);
    std::vector<Certificate> certificates;
    while (true) {
        Certificate certificate(PEM_read_bio_X509(bio.get(), nullptr, noPassPhrase, nullptr));
        if (!certificate) {
            break;
        }
        certificates.push_back(std::move(certificate));
    }
    // The loop always ends on a failed read, so the reason must be read before the queue is
    // cleared. "No start line" means no further PEM block was found; other reasons mean a block
    // was broken.
    const unsigned long error = ERR_peek_last_error();
    const bool cleanEnd = ERR_GET_REASON(error) == PEM_R_NO_START_LINE;
    ERR_clear_error();
    if (certificates.empty() || !cleanEnd) {
        reject();
    }
    return certificates;
}

} // namespace

void validateLocalTlsMaterial(const std::string& caCertificate, const std::string& certificateChain,
    const std::string& privateKey)
{
    // Called only for its throw; the parsed certificates are dropped.
    certificatesOf(caCertificate);
    const std::vector<Certificate> chain = certificatesOf(certificateChain);
    Bio keyBio = memoryBio(privateKey);
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, noPassPhrase, nullptr));
    // certificatesOf never returns an empty list, so front() has an element.
    if (!key || X509_check_private_key(chain.front().get(), key.get()) != 1) {
        reject();
    }
    ERR_clear_error();
}

} // namespace tolvane
