#pragma once

// Everything the node agent knows about one file's processing, for the file detail: the file as
// it is now, its OCR and embedding runs and index diagnostic when reported, and the
// knowledge-graph evidence taken from it (in reply order).

#include "features/knowledge/domain/embedding_processing_detail.h"
#include "features/knowledge/domain/file_index_diagnostic.h"
#include "features/knowledge/domain/kb_file.h"
#include "features/knowledge/domain/kg_entity_evidence.h"
#include "features/knowledge/domain/kg_relation_evidence.h"
#include "features/knowledge/domain/ocr_processing_detail.h"

#include <optional>
#include <vector>

namespace tolvane {

struct FileProcessingDetailResult {
    KBFile file;
    std::optional<OCRProcessingDetail> ocrDetail;
    std::optional<EmbeddingProcessingDetail> embeddingDetail;
    std::optional<FileIndexDiagnostic> indexDiagnostic;
    std::vector<KGEntityEvidence> kgEntities;
    std::vector<KGRelationEvidence> kgRelations;

    bool operator==(const FileProcessingDetailResult&) const = default;
};

} // namespace tolvane
