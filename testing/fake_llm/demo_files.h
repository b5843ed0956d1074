#pragma once

// The demo's run artifacts: two real files (a markdown report and a CSV table) written into a
// folder of the caller's choice, the run event that announces them, and the node agent's answer
// when the app resolves one of them, so the files panel previews, opens and reveals real files.
//
//   DemoRunFiles files("/tmp/tolvane-demo-files");
//   events.push_back(files.artifactEvent());          // before the completion; renumber after
//   // in ResolveRunArtifactAccess: return files.resolve(*request, response);

#include "brivanta/facade/llm/runs.pb.h"

#include <grpcpp/support/status.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class DemoRunFiles {
public:
    static constexpr const char* kReportId = "demo-artifact-report";
    static constexpr const char* kTableId = "demo-artifact-table";

    // Writes the files (creating the folder); the folder is kept for as long as the demo runs.
    explicit DemoRunFiles(std::filesystem::path folder);

    // An ARTIFACT_UPDATED event carrying both files; run, message and sequence are the caller's.
    llm::RunEvent artifactEvent() const;
    // The canonical path of a known artifact (or its folder); NOT_FOUND for any other id.
    grpc::Status resolve(const llm::ResolveRunArtifactAccessRequest& request,
        llm::ResolveRunArtifactAccessResponse* response) const;

    std::filesystem::path reportPath() const { return folder_ / "季度报告.md"; }
    std::filesystem::path tablePath() const { return folder_ / "销售数据.csv"; }

private:
    std::filesystem::path folder_;
};

} // namespace tolvane::test
