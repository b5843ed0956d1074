#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace updater {

using Json = nlohmann::ordered_json;

// Indented by two blanks, "<", ">" and "&" escaped as \u003c, \u003e and \u0026.
std::string indentedJson(const Json& value);
// One line without blanks, same escaping.
std::string compactJson(const Json& value);

} // namespace updater
