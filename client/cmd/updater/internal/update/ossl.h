#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace updater {

// Owning handles for the OpenSSL objects the updater uses.
struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
using X509Ptr = std::shared_ptr<X509>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

inline X509Ptr adoptX509(X509* cert)
{
    return X509Ptr(cert, X509Free{});
}

// The oldest queued OpenSSL error as text (and the queue cleared).
std::string opensslErrorText();
bool isP256Key(EVP_PKEY* key);

} // namespace updater
