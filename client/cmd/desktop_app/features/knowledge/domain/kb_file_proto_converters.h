#pragma once

// File listings of the knowledge facade to the file screens' records. Nothing else reads the file
// messages. An unknown status reads as pending, an unknown quality or audit state as unspecified;
// an absent summary, diagnostic or health record takes its all-zero default.
//
//   FileListResult page = convertFileListResult(reply);

#include "features/knowledge/domain/file_list_result.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

FileProcessingStatus fromProtoFileStatus(int wire);
OCRQualityState fromProtoOcrQualityState(int wire);
IndexOrphanAuditStatus fromProtoAuditStatus(int wire);
kb::FileReferenceFilter toProtoReferenceFilter(KBFileReferenceFilter filter);

KBFile convertToKBFile(const kb::KBFileInfo& info);
FileProcessingSummary convertToProcessingSummary(const kb::FileProcessingSummary& message);
FileQualityDiagnostic convertFileQualityDiagnostic(const kb::FileQualityDiagnostic& message);
KnowledgeBaseIndexHealth convertKnowledgeBaseIndexHealth(const kb::KnowledgeBaseIndexHealth& message);
KnowledgeBaseQualityHealth convertKnowledgeBaseQualityHealth(const kb::KnowledgeBaseQualityHealth& message);
FileListStats convertFileListStats(const kb::ListKnowledgeBaseFilesResponse& reply);

// A knowledge base's files with their counts.
FileListResult convertFileListResult(const kb::ListKnowledgeBaseFilesResponse& reply);
// A page of the file pool: only the total is counted there.
FileListResult convertFileListResult(const kb::ListKBFileRecordsResponse& reply);

} // namespace tolvane
