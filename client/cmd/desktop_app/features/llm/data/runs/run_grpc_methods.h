#pragma once

#include <string>

namespace tolvane {

// The full path of a method of the node agent's run service.
inline std::string runServiceMethod(const char* name)
{
    return std::string("/brivanta.facade.llm.RunService/") + name;
}

} // namespace tolvane
