#pragma once

// One knowledge base as the screens show it; the services hand these out (kb_grpc_converters.h).
//
//   sizeLabel->setText(base.formattedSize());                        // "1.5 KB"
//   KnowledgeBase edited = base.copyWith({.name = name, .labels = labels,
//       .enableNetworkSharing = false, .analysisEngineConfig = engine});   // declaration dropped

#include "features/knowledge/domain/analysis_engine_config.h"
#include "features/knowledge/domain/chunk_config.h"
#include "features/knowledge/domain/kb_model_configs.h"
#include "features/knowledge/domain/network_sharing_declaration.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct KnowledgeBase {
    // The edit form's result: the first five always replace, the optional ones only when given.
    struct Edit {
        QString name;
        QStringList labels;
        bool enableNetworkSharing = false;
        AnalysisEngineConfig analysisEngineConfig;
        std::optional<ChunkConfig> chunkConfig;
        std::optional<QString> description;
        std::optional<QString> documentType;
        std::optional<EmbeddingConfig> embeddingConfig;
        std::optional<OCRConfig> ocrConfig;
        std::optional<NetworkSharingDeclaration> networkSharingDeclaration;
    };

    QString id;
    QString name;
    QString description;
    bool isDefault = false;
    QStringList labels;
    bool enableNetworkSharing = false;
    std::optional<NetworkSharingDeclaration> networkSharingDeclaration;
    // Read only: no request carries it back.
    std::optional<LLMConfig> llmConfig;
    std::optional<EmbeddingConfig> embeddingConfig;
    std::optional<OCRConfig> ocrConfig;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool hasIndex = false;
    // While set, the form keeps the embedding settings fixed.
    bool embeddingLocked = false;
    QString documentType;
    AnalysisEngineConfig analysisEngineConfig = AnalysisEngineConfig::defaults();
    int documentCount = 0;
    qint64 totalSizeBytes = 0;
    std::optional<ChunkConfig> chunkConfig;

    // "512 B", "1.5 KB", "1024.0 MB", "1.0 GB": one decimal from KB up.
    QString formattedSize() const;

    // A declaration is kept only while sharing stays on: the given one, else the current one.
    KnowledgeBase copyWith(Edit edit) const;

    bool operator==(const KnowledgeBase&) const = default;
};

} // namespace tolvane
