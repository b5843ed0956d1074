// PEM blocks and base64 (the certificate chain and the root file are read before anything is
// verified). The first byte chooses: even, PEM blocks, each of which must come back unchanged when
// written out again; odd, base64 both ways.
#include "fuzz_check.h"
#include "internal/update/pem_blocks.h"

#include <cstdint>
#include <string>

using namespace updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        for (const auto& block : decodePemBlocks(text)) {
            const std::string again =
                "-----BEGIN " + block.type + "-----\n" + encodeBase64(block.der) + "\n-----END " + block.type + "-----\n";
            const auto blocks = decodePemBlocks(again);
            TOLVANE_FUZZ_CHECK(blocks.size() == 1, "a written block does not read back as one block");
            TOLVANE_FUZZ_CHECK(blocks[0].type == block.type && blocks[0].der == block.der, "a written block reads back changed");
        }
        return 0;
    }
    std::string decoded;
    if (decodeBase64(text, decoded)) {
        std::string twice;
        TOLVANE_FUZZ_CHECK(decodeBase64(encodeBase64(decoded), twice) && twice == decoded, "base64 does not round-trip");
    }
    std::string back;
    TOLVANE_FUZZ_CHECK(decodeBase64(encodeBase64(text), back) && back == text, "encoded bytes do not decode back");
    return 0;
}
