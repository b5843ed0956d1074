#pragma once

// A file's processing detail from the facade's reply to the file detail's records. Unknown sync
// states read as unspecified and unknown failure codes as none; an absent evidence source is the
// empty one. Status and OCR quality follow the file listing's maps.
//
//   std::optional<FileProcessingDetailResult> detail = convertFileProcessingDetail(reply);

#include "features/knowledge/domain/file_processing_detail_result.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

#include <optional>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

DerivedIndexSyncState convertDerivedIndexSyncState(int wire);
DerivedIndexFailureCode convertDerivedIndexFailureCode(int wire);
kb::KGQualityFeedbackTargetKind toProtoFeedbackTargetKind(KGQualityFeedbackTargetKind kind);

FileIndexDiagnostic convertFileIndexDiagnostic(const kb::FileIndexDiagnostic& message);
AnalysisEvidenceSource convertAnalysisEvidenceSource(const kb::AnalysisEvidenceSource& message);

// None when the reply names no file.
std::optional<FileProcessingDetailResult> convertFileProcessingDetail(const kb::GetFileProcessingDetailResponse& reply);

} // namespace tolvane
