// Release URLs: parsing must not crash, a local file path is absolute, and an escaped path
// segment parses back to the segment.
#include "fuzz_check.h"
#include "internal/update/url.h"

#include <cstdint>
#include <string>

using namespace updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto url = parseUrl(text); url.ok()) {
        if (auto path = localFilePath(url.value()); path.ok())
            TOLVANE_FUZZ_CHECK(!path.value().empty() && path.value().front() == '/', "a local path is not absolute");
    }
    const auto segment = parseUrl("x:" + escapePathSegment(text));
    TOLVANE_FUZZ_CHECK(segment.ok(), "an escaped segment does not parse");
    TOLVANE_FUZZ_CHECK(segment.value().path == text, "an escaped segment parses to other text");
    TOLVANE_FUZZ_CHECK(segment.value().query.empty() && segment.value().fragment.empty(), "an escaped segment leaks out");
    return 0;
}
