/*
 * Fetches run pages one after another through a collector that supplies each page token and says
 * when to stop, then maps the collected runs.
 */
#include "features/chat/operations/canonical_run_pages.h"

#include "features/chat/domain/run_info_mapping.h"

#include "features/llm/data/runs/run_list_collector.h"

namespace tolvane {

QCoro::Task<std::vector<RunInfo>> collectCanonicalRunPages(RunPageFetcher fetchPage, RunPageCheck checkPage)
{
    RunListCollector collector;
    for (;;) {
        const auto page = co_await fetchPage(collector.nextPageToken());
        // Checked before addPage, so a rejected page throws without reaching the collector.
        checkPage(page);
        if (!collector.addPage(page))
            break;
    }
    std::vector<RunInfo> infos;
    for (const auto& run : collector.takeRuns())
        infos.push_back(mapRunInfo(run));
    co_return infos;
}

} // namespace tolvane
