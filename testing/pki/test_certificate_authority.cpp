/*
 * Builds X.509 certificates in memory with OpenSSL and hands them out as PEM text. The constructor
 * makes a key and a self-signed CA certificate; issuing then makes a fresh key, names the CA as
 * issuer and signs with the CA's key. Both paths keep one order: newCertificate fills the fields,
 * addExtension adds to them, and X509_sign comes last, because the signature covers what was set
 * before it. A step that fails under check throws std::runtime_error.
 */
#include "testing/pki/test_certificate_authority.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace tolvane::test {
namespace {

constexpr long kValidBeforeNowSeconds = 60L * 60;           // tolerate small clock skew
constexpr long kValidAfterNowSeconds = 60L * 60 * 24 * 30;  // outlives any test run

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string("test PKI: ") + what + " failed");
    }
}

// The caller owns the returned key; both callers hand it to a unique_ptr with KeyFree at once.
EVP_PKEY* newKey()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "key generation");
    return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context is where "hash" finds the subject's public key and "keyid" the issuer's key
    // identifier, so the certificate's key must be set before this runs.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "certificate extension");
    // -1 appends at the end. X509_add_ext stores a copy, so the extension made above must still be
    // freed here.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, with a random serial, not yet signed. A null
// issuer makes it self-issued.
X509* newCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer)
{
    X509* certificate = X509_new();
    check(certificate != nullptr, "certificate allocation");
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);

    BIGNUM* serial = BN_new();
    // At most 63 random bits fit in eight bytes with the sign bit clear, so the serial is never
    // negative.
    check(serial != nullptr && BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate));
    BN_free(serial);

    // Both times are offsets in seconds from now: -3600 and +2592000, so valid from an hour ago
    // until 30 days ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -kValidBeforeNowSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kValidAfterNowSeconds);
    X509_set_pubkey(certificate, key);

    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
        reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // Comes after the CN entry is added: for a self-issued certificate this copies its own
    // subject, which would still be empty earlier.
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
    return certificate;
}

std::string toPem(int (*write)(BIO*, void*), void* object)
{
    BIO* bio = BIO_new(BIO_s_mem());
    check(bio != nullptr && write(bio, object) == 1, "PEM encoding");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO and carry no terminating zero, so they are copied by length
    // before BIO_free.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string certificateToPem(X509* certificate)
{
    return toPem([](BIO* bio, void* object) { return PEM_write_bio_X509(bio, static_cast<X509*>(object)); },
        certificate);
}

std::string keyToPem(EVP_PKEY* key)
{
    // No cipher and no passphrase: the key is written unencrypted, so a test can load it without a
    // password callback.
    return toPem([](BIO* bio, void* object) {
        return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(object), nullptr, nullptr, 0,
            nullptr, nullptr);
    }, key);
}

std::string joinNames(const char* prefix, const std::vector<std::string>& names, std::string joined)
{
    for (const auto& name : names) {
        joined += (joined.empty() ? "" : ",") + std::string(prefix) + name;
    }
    return joined;
}

} // namespace

void TestCertificateAuthority::KeyFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

void TestCertificateAuthority::CertificateFree::operator()(X509* certificate) const
{
    X509_free(certificate);
}

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName) : key_(newKey())
{
    certificate_.reset(newCertificate(key_.get(), commonName, nullptr));
    X509* self = certificate_.get();
    addExtension(self, self, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(self, self, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Issued certificates copy this identifier through "keyid:always", so the CA must carry it
    // before issue runs.
    addExtension(self, self, NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's length and 0 on failure, hence the comparison with zero.
    check(X509_sign(self, key_.get(), EVP_sha256()) > 0, "CA signature");
    certificatePem_ = certificateToPem(self);
}

TestCertificateAuthority::~TestCertificateAuthority() = default;
// A moved-from authority has a null key_ and certificate_, so it is fit only for assignment or
// destruction.
TestCertificateAuthority::TestCertificateAuthority(TestCertificateAuthority&&) noexcept = default;
TestCertificateAuthority& TestCertificateAuthority::operator=(TestCertificateAuthority&&) noexcept = default;

PemIdentity TestCertificateAuthority::issueServer(const std::string& commonName,
    const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses) const
{
    return issue(commonName, "serverAuth", joinNames("IP:", ipAddresses, joinNames("DNS:", dnsNames, {})));
}

PemIdentity TestCertificateAuthority::issueClient(const std::string& commonName) const
{
    return issue(commonName, "clientAuth", {});
}

PemIdentity TestCertificateAuthority::issue(const std::string& commonName,
    const std::string& extendedUsage, const std::string& subjectAltNames) const
{
    // Held in unique_ptr from the start, so a check that throws further down frees both key and
    // certificate.
    std::unique_ptr<EVP_PKEY, KeyFree> key(newKey());
    std::unique_ptr<X509, CertificateFree> certificate(
        newCertificate(key.get(), commonName, certificate_.get()));
    X509* leaf = certificate.get();
    addExtension(leaf, certificate_.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(leaf, certificate_.get(), NID_key_usage, "critical,digitalSignature,keyAgreement");
    addExtension(leaf, certificate_.get(), NID_ext_key_usage, extendedUsage);
    addExtension(leaf, certificate_.get(), NID_subject_key_identifier, "hash");
    addExtension(leaf, certificate_.get(), NID_authority_key_identifier, "keyid:always");
    // Client certificates pass an empty string and get no alternative names at all.
    if (!subjectAltNames.empty()) {
        addExtension(leaf, certificate_.get(), NID_subject_alt_name, subjectAltNames);
    }
    // Signed with the CA's key_, not the new key, so that the result verifies against
    // certificatePem().
    check(X509_sign(leaf, key_.get(), EVP_sha256()) > 0, "certificate signature");
    return PemIdentity{certificateToPem(leaf), keyToPem(key.get())};
}

} // namespace tolvane::test
