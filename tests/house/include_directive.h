#pragma once

// The name an include directive of a source line names, for the house checks that read the
// sources as text. Spaces are allowed around the '#'; any other line, or a commented-out include,
// names nothing.
//
//   includedName("#include \"features/chat/x.h\"")  // {"features/chat/x.h", quoted}
//   includedName("#include <QLabel>")              // {"QLabel", angled}

#include <string>

namespace tolvane::house {

struct IncludedName {
    std::string name;  // empty: the line includes nothing
    bool quoted = false;
};

inline IncludedName includedName(const std::string& line)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return {};
    }
    at = line.find_first_not_of(" \t", at + 1);
    const std::string directive = "include";
    if (at == std::string::npos || line.compare(at, directive.size(), directive) != 0) {
        return {};
    }
    at = line.find_first_not_of(" \t", at + directive.size());
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) {
        return {};
    }
    const bool quoted = line[at] == '"';
    const std::size_t end = line.find(quoted ? '"' : '>', at + 1);
    if (end == std::string::npos) {
        return {};
    }
    return {line.substr(at + 1, end - at - 1), quoted};
}

// The quoted path an include directive names ("features/chat/x.h"); empty for an angle-bracket one.
inline std::string quotedInclude(const std::string& line)
{
    IncludedName included = includedName(line);
    return included.quoted ? std::move(included.name) : std::string();
}

}  // namespace tolvane::house
