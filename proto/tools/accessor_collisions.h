#pragma once

// Finds fields whose generated C++ accessors collide with each other or with the members every
// generated message has (a field `clear_x` beside a field `x`, a field named `descriptor`).
// protoc accepts such files and the failure only shows when the generated code is compiled, or
// worse, compiles and silently picks the wrong overload.

#include <google/protobuf/descriptor.pb.h>

#include <string>
#include <vector>

namespace tolvane::proto_tools {

// One line per collision: "<file>: <message>: <what> and <what> both generate `<name>`".
std::vector<std::string> findAccessorCollisions(const google::protobuf::FileDescriptorSet& set);

// Runs protoc on the given files (relative to `root`) and checks the resulting descriptors.
// Throws std::runtime_error when protoc fails.
std::vector<std::string> findAccessorCollisions(const std::string& protoc,
                                                const std::string& root,
                                                const std::vector<std::string>& files);

}  // namespace tolvane::proto_tools
