/*
 * Builds the full gRPC path of a thread service method, "/package.Service/Method".
 */
#pragma once

#include <string>

namespace tolvane {

inline std::string threadServiceMethod(const char* name)
{
    return std::string("/brivanta.facade.llm.ThreadService/") + name;
}

} // namespace tolvane
