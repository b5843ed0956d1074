#include "features/llm/data/runs/run_list_collector.h"

#include "features/llm/data/common/llm_reply_error.h"

#include <QString>

namespace tolvane {

bool RunListCollector::addPage(const llm::ListRunsResponse& page)
{
    for (const auto& run : page.runs()) {
        const QString id = QString::fromStdString(run.run_id());
        if (id.isEmpty() || id.trimmed() != id)
            throw LlmReplyError("run listing holds an unusable run id");
        runs_.add(run.run_id(), run);
    }
    nextPageToken_ = page.next_page_token();
    return tokens_.advance(nextPageToken_);
}

} // namespace tolvane
