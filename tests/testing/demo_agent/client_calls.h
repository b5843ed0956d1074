#pragma once

// The calls the app makes of the node agent, read from the generated descriptors of the facade
// protos and kept where the app's sources name them: a method counts when the app names its
// service (the full name, as every path carries it, or the short name as a text the path is put
// together from) and the method's own name.
//
//   for (const ClientCall& call : clientCalls(TOLVANE_SOURCE_ROOT)) probe(call.path);

#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::test {

struct ClientCall {
    std::string path;  // "/brivanta.facade.llm.FeatureService/GetWebSearchConfig"
    bool clientStreams = false;
    bool serverStreams = false;
};

// In the order of the proto files' paths, then of their declarations. `sourceRoot` holds proto/
// and client/.
std::vector<ClientCall> clientCalls(const std::filesystem::path& sourceRoot);

} // namespace tolvane::test
