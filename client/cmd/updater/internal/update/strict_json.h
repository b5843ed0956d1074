#pragma once

#include "internal/update/error.h"
#include "internal/update/json_text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// Hand-written strict decoding: member names match without regard to ASCII letter case, a
// member that matches no field is an error, null leaves a field as it is, and numbers must be
// integers where integers are expected.
struct FieldRule {
    const char* key;
    std::function<Status(const Json&)> decode;
};

Status decodeObject(const Json& value, const std::vector<FieldRule>& fields, bool allowUnknown = false);
Status decodeString(const Json& value, std::string& out);
Status decodeInt(const Json& value, int64_t& out);
Status decodeStringList(const Json& value, std::vector<std::string>& out);

// Splits text into its first JSON value and what follows. The first value is parsed; a syntax
// error is returned. `rest` receives everything after it.
Result<Json> parseFirstValue(std::string_view text, std::string_view& rest);
bool onlyWhitespace(std::string_view text);

} // namespace updater
