#include "internal/update/strict_json.h"

namespace updater {

namespace {

constexpr int kMaxDepth = 10000;

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Error typeError(const char* want, const Json& got)
{
    return Error(std::string("json: cannot unmarshal ") + got.type_name() + " into " + want);
}

// End offset of the first value, or npos when the text ends inside it.
size_t firstValueEnd(std::string_view s, Status& depthError)
{
    size_t i = 0;
    while (i < s.size() && isSpace(s[i]))
        ++i;
    if (i == s.size())
        return std::string_view::npos;
    int depth = 0;
    bool inString = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"') {
                inString = false;
                if (depth == 0)
                    return i + 1;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) {
                depthError = Error("exceeded max depth");
                return std::string_view::npos;
            }
        } else if (c == '}' || c == ']') {
            if (--depth <= 0)
                return i + 1;
        } else if (depth == 0) {
            size_t j = i;
            while (j < s.size() && !isSpace(s[j]) && s[j] != '{' && s[j] != '[' && s[j] != '}' && s[j] != ']'
                   && s[j] != ',' && s[j] != ':' && s[j] != '"')
                ++j;
            return j == i ? i + 1 : j;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool onlyWhitespace(std::string_view text)
{
    for (char c : text)
        if (!isSpace(c))
            return false;
    return true;
}

Result<Json> parseFirstValue(std::string_view text, std::string_view& rest)
{
    Status depthError;
    size_t end = firstValueEnd(text, depthError);
    if (depthError)
        return *depthError;
    if (end == std::string_view::npos)
        end = text.size();
    rest = text.substr(end);
    try {
        return Json::parse(text.substr(0, end));
    } catch (const Json::exception& e) {
        return Error(e.what());
    }
}

Status decodeString(const Json& value, std::string& out)
{
    if (value.is_null())
        return {};
    if (!value.is_string())
        return typeError("string", value);
    out = value.get<std::string>();
    return {};
}

Status decodeInt(const Json& value, int64_t& out)
{
    if (value.is_null())
        return {};
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<int64_t>();
        return {};
    }
    if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
        out = static_cast<int64_t>(value.get<uint64_t>());
        return {};
    }
    return typeError("int64", value);
}

Status decodeStringList(const Json& value, std::vector<std::string>& out)
{
    if (value.is_null()) {
        out.clear();
        return {};
    }
    if (!value.is_array())
        return typeError("[]string", value);
    out.clear();
    for (const auto& item : value) {
        std::string s;
        if (auto err = decodeString(item, s))
            return err;
        out.push_back(s);
    }
    return {};
}

Status decodeObject(const Json& value, const std::vector<FieldRule>& fields, bool allowUnknown)
{
    if (value.is_null())
        return {};
    if (!value.is_object())
        return typeError("object", value);
    for (const auto& [key, member] : value.items()) {
        const FieldRule* rule = nullptr;
        for (const auto& f : fields)
            if (sameIgnoringCase(key, f.key)) {
                rule = &f;
                break;
            }
        if (!rule) {
            if (allowUnknown)
                continue;
            return Error("json: unknown field \"" + key + "\"");
        }
        if (auto err = rule->decode(member))
            return err;
    }
    return {};
}

} // namespace updater
