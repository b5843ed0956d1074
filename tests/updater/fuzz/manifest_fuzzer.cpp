// The release manifest and the JSON reader under it: the strict decoding must not crash, and the
// reader must build the same value the JSON library's own parser builds from the same text.
#include "fuzz_check.h"
#include "internal/update/manifest.h"
#include "internal/update/strict_json.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)updater::parseManifest(text);

    std::string_view rest;
    auto value = updater::parseFirstValue(text, rest);
    // The library's parser looks every member up by walking the object: only small texts.
    if (size > (16u << 10))
        return 0;
    const std::string_view first = text.substr(0, size - rest.size());
    try {
        const auto expected = updater::Json::parse(first);
        TOLVANE_FUZZ_CHECK(value.ok(), "the library parses what the reader refuses");
        TOLVANE_FUZZ_CHECK(value.value().dump() == expected.dump(), "the reader builds another value");
    } catch (const updater::Json::exception& e) {
        TOLVANE_FUZZ_CHECK(!value.ok(), "the reader accepts what the library refuses");
        TOLVANE_FUZZ_CHECK(value.error().message() == e.what(), "the reader reports another error");
    }
    return 0;
}
