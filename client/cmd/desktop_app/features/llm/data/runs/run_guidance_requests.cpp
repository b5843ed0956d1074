/*
 * Builds and validates the requests for guiding runs and for guiding or interrupting sub-agents;
 * nothing is sent from here. Bad input throws LlmRequestError before a request exists. Run
 * guidance gets a new request id on each build, whereas sub-agent requests take theirs from stores
 * keyed by run and sub-agent, which the caller clears through the two success methods.
 */
#include "features/llm/data/runs/run_guidance_requests.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

void requireIds(const std::string& runId, const std::string& subAgentId)
{
    // The ids are trimmed only for this test; they go into the request as they were given.
    if (QString::fromStdString(runId).trimmed().isEmpty() || QString::fromStdString(subAgentId).trimmed().isEmpty())
        throw LlmRequestError("run or sub-agent id is empty");
}

bool isSentMode(llm::RunGuidanceMode mode)
{
    // Lists the accepted modes one by one, so an unspecified or newly added value is refused until
    // it gets a case here.
    switch (mode) {
    case llm::RUN_GUIDANCE_MODE_NEXT_SAFE_BOUNDARY:
    case llm::RUN_GUIDANCE_MODE_AFTER_CURRENT_STEP:
    case llm::RUN_GUIDANCE_MODE_STOP_AFTER_CURRENT_STEP:
    case llm::RUN_GUIDANCE_MODE_QUEUE_NEXT_RUN:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace RunGuidanceRequests {

bool hasSomethingToSend(const QString& text, const std::vector<llm::Attachment>& attachments,
    llm::RunGuidanceMode mode)
{
    // Stopping after the current step is an instruction in itself and may go alone. Text of only
    // spaces without attachments gives false for the next safe boundary but true for the stop
    // mode.
    return !text.trimmed().isEmpty() || !attachments.empty()
        || mode == llm::RUN_GUIDANCE_MODE_STOP_AFTER_CURRENT_STEP;
}

QString composerContent(const QString& text, bool hasAttachments)
{
    const QString trimmed = text.trimmed();
    // Attachments without text get a localized sentence as their content. guideRun does not call
    // this function, so a caller that wants the sentence has to pass it in as the text.
    if (trimmed.isEmpty() && hasAttachments)
        return tr(QStringLiteral("chat.input.attachment_only"), QStringLiteral("请查看附件"));
    return trimmed;
}

llm::GuideRunRequest guideRun(const llm::Run& run, std::int64_t expectedSequence, const QString& text,
    std::vector<llm::Attachment> attachments, llm::RunGuidanceMode mode)
{
    if (run.run_id().empty())
        throw LlmRequestError("run id is empty");
    if (!isSentMode(mode))
        throw LlmRequestError("guidance mode is not one the app sends");
    if (!hasSomethingToSend(text, attachments, mode))
        throw LlmRequestError("guidance has neither text nor attachments");
    llm::GuideRunRequest request;
    request.set_run_id(run.run_id());
    // Building the same guidance twice gives two requests with different ids, so a caller that
    // repeats a send must reuse the built request to keep its id.
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_expected_run_id(run.run_id());
    // The sequence and version state which point of the run the guidance was written for, so both
    // should be read shortly before this call.
    request.set_expected_sequence(expectedSequence);
    request.set_expected_run_version(run.version());
    // May be empty when there are attachments or the mode is the stop after the current step.
    request.set_content(text.trimmed().toStdString());
    for (auto& attachment : attachments)
        *request.add_attachments() = std::move(attachment);
    request.set_mode(mode);
    return request;
}

llm::ListRunGuidanceRequest listRunGuidance(const std::string& runId)
{
    requireNotBlank(runId, "run id is empty");
    llm::ListRunGuidanceRequest request;
    request.set_run_id(runId);
    return request;
}

} // namespace RunGuidanceRequests

llm::GuideRunSubAgentRequest RunSubAgentRequestIds::guidanceRequest(const std::string& runId,
    const std::string& subAgentId, std::int64_t expectedRunVersion, const QString& content)
{
    requireIds(runId, subAgentId);
    // An unset protobuf number reads as 0, so zero means that no version was read.
    if (expectedRunVersion <= 0)
        throw LlmRequestError("run version is unknown");
    const QString trimmed = content.trimmed();
    if (trimmed.isEmpty())
        throw LlmRequestError("sub-agent guidance is empty");
    llm::GuideRunSubAgentRequest request;
    // The key is the run and sub-agent pair; the content and the expected version are not part of
    // it.
    request.set_request_id(guidanceIds_.idFor({runId, subAgentId}));
    request.set_run_id(runId);
    request.set_sub_agent_id(subAgentId);
    request.set_expected_run_version(expectedRunVersion);
    request.set_content(trimmed.toStdString());
    return request;
}

llm::InterruptRunSubAgentRequest RunSubAgentRequestIds::interruptRequest(const std::string& runId,
    const std::string& subAgentId)
{
    requireIds(runId, subAgentId);
    llm::InterruptRunSubAgentRequest request;
    // Interruptions have a store of their own, so forgetting a guidance id leaves the interruption
    // id of the same pair in place.
    request.set_request_id(interruptIds_.idFor({runId, subAgentId}));
    request.set_run_id(runId);
    request.set_sub_agent_id(subAgentId);
    return request;
}

// To be called once the guidance has been accepted, with the same two ids that built the request,
// since they form the key to forget.
void RunSubAgentRequestIds::guidanceSucceeded(const std::string& runId, const std::string& subAgentId)
{
    guidanceIds_.forget({runId, subAgentId});
}

void RunSubAgentRequestIds::interruptSucceeded(const std::string& runId, const std::string& subAgentId)
{
    interruptIds_.forget({runId, subAgentId});
}

} // namespace tolvane
