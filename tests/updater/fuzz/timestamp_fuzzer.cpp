// RFC 3339 times: whatever parses prints in a form that parses back to the same instant, zone
// offset and text.
#include "fuzz_check.h"
#include "internal/update/timestamp.h"

#include <cstdint>
#include <string>

using namespace updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto t = parseRfc3339(text);
    if (!t)
        return 0;
    const std::string printed = formatRfc3339(*t);
    const auto back = parseRfc3339(printed);
    TOLVANE_FUZZ_CHECK(back.has_value(), "a printed time does not parse");
    TOLVANE_FUZZ_CHECK(back->unixSeconds == t->unixSeconds && back->nanos == t->nanos && back->offsetSeconds == t->offsetSeconds,
               "a printed time parses to another time");
    TOLVANE_FUZZ_CHECK(formatRfc3339(*back) == printed, "a printed time prints differently");
    return 0;
}
