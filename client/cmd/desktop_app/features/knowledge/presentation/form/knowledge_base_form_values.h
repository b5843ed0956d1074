#pragma once

// The working values of the knowledge-base form and what a save makes of them, apart from the
// widgets so that the rules can be checked without a window.
//
//   KnowledgeBaseFormValues values = KnowledgeBaseFormValues::initialFor(base);   // none: create
//   values.ocrEnabled = false;
//   KnowledgeBase::Edit edit = buildKnowledgeBaseEdit(values, base);                // what onSave gets

#include "features/knowledge/domain/knowledge_base.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct KnowledgeBaseFormValues {
    QString name;
    QString description;
    QStringList labels;
    bool enableNetworkSharing = false;
    std::optional<NetworkSharingDeclaration> networkSharingDeclaration;
    QString embeddingProviderId;
    bool ocrEnabled = true;
    OCRType ocrType = OCRType::builtin;
    QString vlmProviderId;
    QString documentType;
    AnalysisEngineMode analysisEngineMode = AnalysisEngineMode::spacy;
    QString analysisAIProviderId;
    QString analysisAIModelId;
    QString analysisAIModelName;
    qint64 analysisAIModelSizeBytes = 0;
    AnalysisResultConflictPolicy analysisResultConflictPolicy = AnalysisResultConflictPolicy::rejectAndRecompute;
    AnalysisCostPolicy analysisCostPolicy = AnalysisCostPolicy::balanced;
    ChunkConfig chunkConfig = recommendedChunkConfig();

    static ChunkConfig recommendedChunkConfig() { return {ChunkSplitMode::paragraph, 500, 100}; }
    // The values a new knowledge base starts from, or those of `edited`.
    static KnowledgeBaseFormValues initialFor(const std::optional<KnowledgeBase>& edited);
};

// The node agent no longer takes another embedding once it has locked it.
bool isEmbeddingLocked(const std::optional<KnowledgeBase>& edited);
// With documents in it, a knowledge base keeps its analysis mode and model.
bool isAnalysisProfileLocked(const std::optional<KnowledgeBase>& edited);

// The engine settings to save: the stored mode and model when locked, with the form's policies.
AnalysisEngineConfig buildAnalysisEngineConfig(const KnowledgeBaseFormValues& values,
    const std::optional<KnowledgeBase>& edited);
// Everything the save hands over, trimmed and with the locks applied.
KnowledgeBase::Edit buildKnowledgeBaseEdit(const KnowledgeBaseFormValues& values,
    const std::optional<KnowledgeBase>& edited);

// The label list after submitting `typed`: none when nothing is added (empty or already there).
std::optional<QStringList> labelsAfterAdding(const QStringList& labels, const QString& typed);

} // namespace tolvane
