/*
 * Decides which kind of file a chat message refers to, whether its identity is complete enough to
 * send, and what the app does once the node agent has answered. kindOf() is the base for the other
 * decisions, so a new kind has to be added there and in each switch over it. resolve() throws
 * before building anything if an id or the identity is unusable; resolution() then takes the
 * answered path and picks the next step. Only ReferenceFileTransferIds keeps state between calls.
 */
#include "features/llm/data/threads/reference_file_requests.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"

namespace tolvane {

namespace {

bool isBlank(const std::string& value)
{
    return QString::fromStdString(value).trimmed().isEmpty();
}

void requireIds(const std::string& threadId, const std::string& messageId)
{
    if (isBlank(threadId) || isBlank(messageId))
        throw LlmRequestError("reference file request names no thread or message");
}

// Needs at least one segment and no empty one: "docs", "a.pdf" passes, while "docs", "" does not.
// Segments are not trimmed, so one made of spaces counts as a name.
bool hasPath(const google::protobuf::RepeatedPtrField<std::string>& segments)
{
    if (segments.empty())
        return false;
    for (const auto& segment : segments) {
        if (segment.empty())
            return false;
    }
    return true;
}

} // namespace

ReferenceFileKind ReferenceFileRequests::kindOf(const llm::ReferenceFile& file)
{
    switch (file.identity_case()) {
    case llm::ReferenceFile::kLocal:
        return ReferenceFileKind::local;
    case llm::ReferenceFile::kRemote:
        return ReferenceFileKind::remote;
    case llm::ReferenceFile::kLan:
        return ReferenceFileKind::lan;
    case llm::ReferenceFile::kLanShared:
        return ReferenceFileKind::lanShared;
    // Covers a file with no identity set, which hasCompleteIdentity() then refuses.
    default:
        return ReferenceFileKind::none;
    }
}

bool ReferenceFileRequests::hasCompleteIdentity(const llm::ReferenceFile& file)
{
    switch (kindOf(file)) {
    case ReferenceFileKind::local:
        return !isBlank(file.local().knowledge_base_id()) && !isBlank(file.local().file_id());
    case ReferenceFileKind::remote:
        // Tests that both route ids are present, not what they contain.
        return file.remote().has_knowledge_base_route_id() && file.remote().has_file_content_route_id();
    case ReferenceFileKind::lan:
        return !isBlank(file.lan().peer_node_id()) && !isBlank(file.lan().knowledge_base_id())
            && !isBlank(file.lan().file_record_id());
    case ReferenceFileKind::lanShared:
        // The peer and share ids alone name only the share; the path picks the file inside it.
        return !isBlank(file.lan_shared().peer_node_id()) && !isBlank(file.lan_shared().share_id())
            && hasPath(file.lan_shared().path_segments());
    case ReferenceFileKind::none:
        break;
    }
    return false;
}

bool ReferenceFileRequests::isLanFile(const llm::ReferenceFile& file)
{
    const auto kind = kindOf(file);
    return kind == ReferenceFileKind::lan || kind == ReferenceFileKind::lanShared;
}

llm::ResolveThreadReferenceFileRequest ReferenceFileRequests::resolve(const std::string& threadId,
    const std::string& messageId, const llm::ReferenceFile& file)
{
    // Ids are checked before the file, so a call with both wrong reports the missing thread or
    // message.
    requireIds(threadId, messageId);
    if (!hasCompleteIdentity(file))
        throw LlmRequestError("reference file has no complete identity");
    llm::ResolveThreadReferenceFileRequest request;
    request.set_thread_id(threadId);
    request.set_message_id(messageId);
    *request.mutable_file() = file;
    return request;
}

ReferenceFileResolution ReferenceFileRequests::resolution(const llm::ReferenceFile& file,
    const std::string& localPath)
{
    // A path wins over the kind: a LAN file answered with "/tmp/a.pdf" is shown from there and not
    // downloaded again.
    if (!localPath.empty())
        return {ReferenceFileNextStep::showInFileManager, QString::fromStdString(localPath)};
    switch (kindOf(file)) {
    case ReferenceFileKind::lan:
    case ReferenceFileKind::lanShared:
        return {ReferenceFileNextStep::downloadFromLan, {}};
    case ReferenceFileKind::remote:
        return {ReferenceFileNextStep::downloadRemote, {}};
    // Local files and files without an identity end here, as there is no other place to fetch them
    // from.
    default:
        return {ReferenceFileNextStep::unavailable, {}};
    }
}

// Remembers only the latest destination. Asking for A, A, B, A gives ids 1, 1, 2, 3: going back to
// A starts a new transfer.
std::string ReferenceFileTransferIds::idFor(const QString& destinationPath)
{
    // The empty-id test covers the first call, where an empty path would otherwise equal the
    // initial destination and return an empty id.
    if (transferId_.empty() || destinationPath != destination_) {
        destination_ = destinationPath;
        transferId_ = RunStartRequests::newRequestId();
    }
    return transferId_;
}

} // namespace tolvane
