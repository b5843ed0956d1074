#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace computer {

// Overwrites memory with zeros in a way the optimiser keeps.
void zeroize(void* data, std::size_t size);
void zeroize(std::string& text);

// Secret bytes (the proof token): zeroed when the holder is destroyed or reassigned.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::string_view bytes);
    ~SecretBytes();
    SecretBytes(const SecretBytes& other);
    SecretBytes& operator=(const SecretBytes& other);

    std::size_t size() const { return bytes_.size(); }
    const uint8_t* data() const { return bytes_.data(); }
    void clear();

private:
    std::vector<uint8_t> bytes_;
};

// Equal length and equal bytes, decided without an early exit.
bool constantTimeEqual(std::string_view a, const SecretBytes& b);

} // namespace computer
