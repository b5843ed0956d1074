#include "runtime/computer/support/secret_bytes.h"

#include <string>

#include <openssl/crypto.h>

namespace computer {

void zeroize(void* data, std::size_t size)
{
    if (size > 0)
        OPENSSL_cleanse(data, size);
}

void zeroize(std::string& text)
{
    zeroize(text.data(), text.size());
}

SecretBytes::SecretBytes(std::string_view bytes)
    : bytes_(bytes.begin(), bytes.end())
{
}

SecretBytes::~SecretBytes()
{
    clear();
}

SecretBytes::SecretBytes(const SecretBytes& other)
    : bytes_(other.bytes_)
{
}

SecretBytes& SecretBytes::operator=(const SecretBytes& other)
{
    if (this != &other) {
        clear();
        bytes_ = other.bytes_;
    }
    return *this;
}

void SecretBytes::clear()
{
    zeroize(bytes_.data(), bytes_.size());
    bytes_.clear();
}

bool constantTimeEqual(std::string_view a, const SecretBytes& b)
{
    if (a.size() != b.size())
        return false;
    uint8_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<uint8_t>(static_cast<uint8_t>(a[i]) ^ b.data()[i]);
    return diff == 0;
}

} // namespace computer
