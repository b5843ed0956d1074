#pragma once

// The first page (50) of one knowledge base's analysis-result conflicts, loaded once and kept
// until reloaded; a failure stays the state until then (the dialog's retry reloads).
//
//   const auto& conflicts = ref.read(analysisResultConflictsProvider(knowledgeBaseId)).state();

#include "features/knowledge/domain/analysis_result_conflict.h"

#include "features/knowledge/data/admin/knowledge_base_grpc_service.h"

#include "core/state/async_value_notifier.h"

#include <QString>

namespace tolvane {

class AnalysisResultConflictsNotifier : public AsyncValueNotifier<AnalysisResultConflictPage> {
public:
    AnalysisResultConflictsNotifier(const KnowledgeBaseGrpcService& service, QString knowledgeBaseId)
        : service_(service), knowledgeBaseId_(std::move(knowledgeBaseId))
    {
    }

    void build();

private:
    const KnowledgeBaseGrpcService& service_;
    QString knowledgeBaseId_;
};

} // namespace tolvane
