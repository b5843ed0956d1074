#include "internal/update/json_text.h"

namespace updater {

namespace {

// The three characters can only occur inside strings of the dumped text.
std::string escapeMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "\\u003c"; break;
        case '>': out += "\\u003e"; break;
        case '&': out += "\\u0026"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string indentedJson(const Json& value)
{
    return escapeMarkup(value.dump(2, ' ', false, Json::error_handler_t::replace));
}

std::string compactJson(const Json& value)
{
    return escapeMarkup(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace updater
