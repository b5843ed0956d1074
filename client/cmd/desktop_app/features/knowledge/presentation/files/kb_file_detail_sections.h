#pragma once

// The scrolling column of the file detail: a stored read failure's notice, then the basic facts,
// the overall status, the quality issues, the index health, the OCR and embedding runs, the
// knowledge-graph evidence, the error text and the labels. Its sections are built once; each
// read shown (the list's record first, then the node agent's detail, then each read again) sets
// them in place and shows those the file has.
//
//   auto* sections = new KBFileDetailSections(evidenceActions, [this] { retryDetail(); });
//   sections->showFile(file, detail ? &*detail : nullptr, failure);

#include "features/knowledge/domain/file_index_diagnostic.h"
#include "features/knowledge/domain/file_processing_detail_result.h"
#include "features/knowledge/domain/file_quality_diagnostic.h"
#include "features/knowledge/domain/kb_file.h"
#include "features/knowledge/domain/kg_entity_evidence.h"
#include "features/knowledge/domain/kg_relation_evidence.h"
#include "features/knowledge/domain/ocr_processing_detail.h"
#include "features/knowledge/presentation/common/kb_read_failure.h"
#include "features/knowledge/presentation/files/file_detail_rows.h"
#include "features/knowledge/presentation/files/kg_evidence_section.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace tolvane {

class KBFileDetailSections : public QWidget {
public:
    KBFileDetailSections(KGEvidenceActions evidenceActions, std::function<void()> retry);

    void showFile(const KBFile& file, const FileProcessingDetailResult* detail, std::optional<KBReadFailure> failure);

private:
    using Evidence = std::pair<std::vector<KGEntityEvidence>, std::vector<KGRelationEvidence>>;

    void showBasic(const KBFile& file);
    void showOcr(const KBFile& file, const std::optional<OCRProcessingDetail>& ocr);
    void showEmbedding(const KBFile& file, const std::optional<EmbeddingProcessingDetail>& embedding);

    FileDetailFailureNotice* failure_;
    FileDetailSection* basic_;
    FileDetailSection* status_;
    FileDetailSection* quality_;
    FileDetailRemadePart<FileQualityDiagnostic>* qualityBadges_;
    FileDetailRemadePart<FileIndexDiagnostic>* indexHealth_;
    FileDetailSection* ocr_;
    FileDetailSection* embedding_;
    FileDetailRemadePart<Evidence>* evidence_;
    FileDetailSection* error_;
    QLabel* errorText_;
    FileDetailSection* labels_;
    FileDetailRemadePart<QStringList>* labelTags_;
};

} // namespace tolvane
