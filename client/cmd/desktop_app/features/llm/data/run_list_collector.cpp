/*
 * Gathers the runs of a paged listing in arrival order, dropping exact repeats and refusing
 * contradictory ones.
 */
#include "features/llm/data/run_list_collector.h"

#include "features/llm/data/llm_reply_error.h"

#include <QString>

namespace tolvane {

bool RunListCollector::addPage(const llm::ListRunsResponse& page)
{
    for (const auto& run : page.runs()) {
        const QString id = QString::fromStdString(run.run_id());
        // An id with outer whitespace is refused rather than trimmed, because it serves as the
        // lookup key unchanged.
        if (id.isEmpty() || id.trimmed() != id)
            throw LlmReplyError("run listing holds an unusable run id");
        const std::string encoded = run.SerializeAsString();
        const auto [known, inserted] = encodedById_.emplace(run.run_id(), encoded);
        // Pages can overlap, so the same run with identical bytes is skipped.
        if (!inserted) {
            if (known->second != encoded)
                throw LlmReplyError("run listing repeats a run with other contents");
            continue;
        }
        runs_.push_back(run);
    }
    nextPageToken_ = page.next_page_token();
    return tokens_.advance(nextPageToken_);
}

} // namespace tolvane
