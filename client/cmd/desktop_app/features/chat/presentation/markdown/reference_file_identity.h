#pragma once

// Which kind of source a cited file names. Only a file with exactly one complete, consistent
// identity is usable: the others cannot be resolved, downloaded or compared as evidence.
//
//   if (ReferenceFileIdentity::isUsable(file)) showFileAction(file);

#include "brivanta/facade/llm/chat.pb.h"

namespace tolvane {

class ReferenceFileIdentity {
public:
    using File = brivanta::facade::llm::ReferenceFile;

    static bool isLocal(const File& file);
    static bool isLANShared(const File& file);
    static bool isLAN(const File& file);
    static bool isRemote(const File& file);
    static bool isUsable(const File& file) { return isLocal(file) || isLAN(file) || isRemote(file); }
};

}  // namespace tolvane
