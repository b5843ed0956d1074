#pragma once

// Conflict listings of the knowledge facade to the conflicts dialog's records, and a decision back.
// A last-seen time beyond what a date can hold refuses the whole listing (std::out_of_range).

#include "features/knowledge/domain/analysis_result_conflict.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

AnalysisResultConflictCandidate convertToAnalysisResultConflictCandidate(const kb::AnalysisResultConflictCandidate& m);
AnalysisResultConflictSummary convertToAnalysisResultConflictSummary(const kb::AnalysisResultConflictSummary& m);
AnalysisResultConflictPage convertToAnalysisResultConflictPage(const kb::ListAnalysisResultConflictsResponse& reply);

kb::AnalysisResultConflictCandidateAction toProtoConflictAction(AnalysisResultConflictCandidateAction action);
// The identity of a candidate as a decision names it.
kb::AnalysisResultConflictCandidate toProtoConflictCandidate(const AnalysisResultConflictCandidate& candidate);

} // namespace tolvane
