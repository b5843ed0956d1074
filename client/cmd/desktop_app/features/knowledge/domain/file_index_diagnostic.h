#pragma once

// Whether a file's chunks and vectors still match what its knowledge base expects, and how far
// its text and vector indexes got.

#include "features/knowledge/domain/kb_file_enums.h"

#include <QString>

namespace tolvane {

struct FileIndexDiagnostic {
    QString generationBatchId;
    QString expectedChunkConfigHash;
    QString actualChunkIdentityHash;
    QString chunkSourceSha256;
    bool chunkIdentityMatches = false;
    QString expectedEmbeddingProviderId;
    QString expectedEmbeddingModelKey;
    QString expectedEmbeddingModelName;
    QString actualEmbeddingProviderId;
    QString actualEmbeddingModelName;
    bool embeddingIdentityMatches = false;
    DerivedIndexSyncState textIndexState = DerivedIndexSyncState::unspecified;
    DerivedIndexSyncState vectorIndexState = DerivedIndexSyncState::unspecified;
    DerivedIndexFailureCode failureCode = DerivedIndexFailureCode::none;
    int expectedChunkCount = 0;
    int textIndexedCount = 0;
    int vectorIndexedCount = 0;
    QString errorMessage;

    bool operator==(const FileIndexDiagnostic&) const = default;
};

} // namespace tolvane
