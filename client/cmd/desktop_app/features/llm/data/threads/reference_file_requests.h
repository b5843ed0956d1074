#pragma once

// Requests for files that a stored chat message refers to: resolving where a file lies on this
// computer. A file is sent only with one complete identity; what the app does after resolving
// follows from the answer.

#include "brivanta/facade/llm/reference_files.pb.h"

#include <QString>

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

enum class ReferenceFileKind { none, local, remote, lan, lanShared };

enum class ReferenceFileNextStep {
    showInFileManager,   // the file lies at `localPath`
    unavailable,         // a file of the node's own knowledge base that is no longer here
    downloadFromLan,     // DownloadThreadLANReferenceFile
    downloadRemote,      // through the peer network
};

struct ReferenceFileResolution {
    ReferenceFileNextStep nextStep = ReferenceFileNextStep::unavailable;
    QString localPath;
};

class ReferenceFileRequests {
public:
    static ReferenceFileKind kindOf(const llm::ReferenceFile& file);
    // The identity is set and holds what names the file: ids, route identifiers, path segments.
    static bool hasCompleteIdentity(const llm::ReferenceFile& file);
    static bool isLanFile(const llm::ReferenceFile& file);

    // Each throws LlmRequestError for blank thread or message ids or an unusable file.
    static llm::ResolveThreadReferenceFileRequest resolve(const std::string& threadId,
        const std::string& messageId, const llm::ReferenceFile& file);

    // With a successful answer: the path is used unchanged when there is one.
    static ReferenceFileResolution resolution(const llm::ReferenceFile& file, const std::string& localPath);
};

// Transfer ids of one file's downloads: resuming to the same destination keeps the transfer,
// another destination starts a new one.
class ReferenceFileTransferIds {
public:
    std::string idFor(const QString& destinationPath);

private:
    QString destination_;
    std::string transferId_;
};

} // namespace tolvane
