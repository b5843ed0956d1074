/*
 * Reads OpenSSL's error queue as text and recognises P-256 keys.
 */
#include "internal/update/ossl.h"

#include <openssl/core_names.h>
#include <openssl/err.h>

namespace updater {

std::string opensslErrorText()
{
    // The code must be fetched first, because clearing the queue discards it.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return "unknown error";
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    return buf;
}

bool isP256Key(EVP_PKEY* key)
{
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_EC)
        return false;
    char name[64] = {};
    size_t len = 0;
    if (EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, name, sizeof name, &len) != 1)
        return false;
    // OpenSSL's own name for P-256 is prime256v1.
    return std::string(name, len) == "prime256v1";
}

} // namespace updater
