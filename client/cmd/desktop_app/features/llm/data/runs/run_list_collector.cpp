/*
 * Joins the pages of a listing, with one addPage() call for each reply as long as it returns true,
 * and takeRuns() at the end. A throw can leave part of a page already added, so the collector must
 * then be dropped together with its runs.
 */
#include "features/llm/data/runs/run_list_collector.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/page_token_guard.h"

#include <QString>

namespace tolvane {

namespace {

bool isTrimmed(const std::string& text)
{
    const QString value = QString::fromStdString(text);
    return value.trimmed() == value;
}

} // namespace

bool RunListCollector::addPage(const llm::ListRunsResponse& page)
{
    // Counted before the page is read: page number kDefaultMaxPages still passes, the next one
    // throws.
    if (++pages_ > PageTokenGuard::kDefaultMaxPages)
        throw LlmReplyError("listRuns returned more pages than allowed");
    for (const auto& run : page.runs()) {
        if (run.run_id().empty() || !isTrimmed(run.run_id()))
            throw LlmReplyError("listRuns returned an invalid canonical run_id");
        try {
            runs_.add(run.run_id(), run);
        } catch (const LlmReplyError&) {
            throw LlmReplyError("listRuns returned conflicting snapshots for one run_id");
        }
    }
    nextPageToken_ = page.next_page_token();
    if (nextPageToken_.empty())
        return false;
    if (!isTrimmed(nextPageToken_))
        throw LlmReplyError("listRuns returned a non-normalized page token");
    // Compares with all earlier tokens, so A, B, A also fails instead of looping forever.
    if (!seenTokens_.insert(nextPageToken_).second)
        throw LlmReplyError("listRuns returned a non-advancing page token");
    return true;
}

} // namespace tolvane
