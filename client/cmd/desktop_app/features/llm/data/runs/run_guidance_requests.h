#pragma once

// Guidance of a live run and of its sub-agents.
//
//   if (RunGuidanceRequests::hasSomethingToSend(text, attachments, mode))
//       co_await RunGrpcService::instance().submitRunGuidance(runId, text, attachments, mode);
//
//   auto request = subAgentIds.guidanceRequest(runId, subAgentId, runVersion, text);
//   co_await service.guideRunSubAgent(request);   // on failure the retry repeats the id
//   subAgentIds.guidanceSucceeded(runId, subAgentId);

#include "features/llm/data/common/request_id_memo.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace RunGuidanceRequests {

// The guidance dialog's initial mode.
constexpr llm::RunGuidanceMode kDefaultMode = llm::RUN_GUIDANCE_MODE_NEXT_SAFE_BOUNDARY;

// Text, an attachment, or the mode that stops the run after its current step.
bool hasSomethingToSend(const QString& text, const std::vector<llm::Attachment>& attachments,
    llm::RunGuidanceMode mode);
// The chat composer's guidance text: the trimmed text, or the attachment-only text when only
// files were attached.
QString composerContent(const QString& text, bool hasAttachments);
// A guidance of the whole run as seen at `expectedSequence` and `run.version`, with a new
// request id. Throws LlmRequestError when there is nothing to send or no mode.
llm::GuideRunRequest guideRun(const llm::Run& run, std::int64_t expectedSequence, const QString& text,
    std::vector<llm::Attachment> attachments, llm::RunGuidanceMode mode);
llm::ListRunGuidanceRequest listRunGuidance(const std::string& runId);

} // namespace RunGuidanceRequests

// The idempotence keys of sub-agent guidance and interruption: one per sub-agent and action,
// kept until a submission succeeds so that a retry after a failure repeats it.
class RunSubAgentRequestIds {
public:
    // Throws LlmRequestError for missing ids, a version not above 0 or blank guidance.
    llm::GuideRunSubAgentRequest guidanceRequest(const std::string& runId, const std::string& subAgentId,
        std::int64_t expectedRunVersion, const QString& content);
    llm::InterruptRunSubAgentRequest interruptRequest(const std::string& runId, const std::string& subAgentId);

    void guidanceSucceeded(const std::string& runId, const std::string& subAgentId);
    void interruptSucceeded(const std::string& runId, const std::string& subAgentId);

private:
    using Key = std::pair<std::string, std::string>;

    RequestIdMemo<Key> guidanceIds_;
    RequestIdMemo<Key> interruptIds_;
};

} // namespace tolvane
