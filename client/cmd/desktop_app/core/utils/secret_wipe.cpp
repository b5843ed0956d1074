#include "core/utils/secret_wipe.h"

#include <openssl/crypto.h>

namespace tolvane {

namespace {

template <typename Char>
void zero(Char* data, std::size_t count)
{
    // OpenSSL's cleanse is written so that the compiler cannot drop it as a dead store.
    OPENSSL_cleanse(data, count * sizeof(Char));
}

}  // namespace

void wipeSecret(std::string& secret)
{
    zero(secret.data(), secret.size());
    secret.clear();
}

void wipeSecret(QString& secret)
{
    if (secret.isDetached()) {
        zero(reinterpret_cast<char16_t*>(secret.data()), static_cast<std::size_t>(secret.size()));
    }
    secret.clear();
}

}  // namespace tolvane
