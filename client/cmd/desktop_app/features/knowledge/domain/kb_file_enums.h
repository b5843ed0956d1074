#pragma once

// The file screens' choices. Screens pick labels, icons and colours by the declaration order.

namespace tolvane {

enum class FileProcessingStatus { pending, processing, completed, failed };
enum class OCRQualityState { unspecified, unassessed, passed, lowConfidence };
enum class IndexOrphanAuditStatus { unspecified, healthy, repaired, failed, unavailable };
// A file's derived text and vector indexes.
enum class DerivedIndexSyncState { unspecified, pending, ready, repairRequired, suspended, notRequired };
enum class DerivedIndexFailureCode {
    none,
    textIndexWrite,
    vectorIndexWrite,
    cancelled,
    sourceChanged,
    missingFacts,
    generationChanged,
    stateUnknown,
    manifestMismatch,
    chunkConfigChanged,
    pluginVersionChanged,
    embeddingIdentityChanged,
    analysisIdentityChanged,
};
// What a knowledge-graph verdict is about.
enum class KGQualityFeedbackTargetKind { entity, relation };
// The file pool's filter.
enum class KBFileReferenceFilter { all, referenced, orphaned };

} // namespace tolvane
