#pragma once

// Builds the user's decision on an approval. The request id is an idempotence key: the same
// resolution submitted again (same approval, decision and answers, where two secret answers to one
// question count as the same) reuses its id, any other resolution gets a new one. The memo keeps
// only digests of resolutions, never an answer itself.

#include "features/llm/data/common/request_id_memo.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QByteArray>

#include <set>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RunApprovalResolutions {
public:
    // Throws LlmRequestError for a decision the app never sends or answers beside a non-answer.
    llm::ResolveRunApprovalRequest build(const llm::RunApproval& approval,
        llm::RunApprovalDecision decision, std::vector<llm::RunApprovalAnswer> answers = {});

private:
    RequestIdMemo<QByteArray> requestIdByResolution_;
};

// "Approve the rest of this run": enabled only by an explicit user action, for one run at a time
// and for that run alone; it never covers questions, costs, data processing or egress asks.
class RunWideApprovals {
public:
    void approveRestOfRun(const std::string& runId) { runs_.insert(runId); }
    void forgetRun(const std::string& runId) { runs_.erase(runId); }
    bool covers(const llm::RunApproval& approval) const;

private:
    std::set<std::string> runs_;
};

} // namespace tolvane
