#pragma once

// Where a knowledge-graph extraction was computed: this device, a LAN device or the shared
// network, with which engine and model. A missing source is the default (all empty) value.
//
//   sourceLabel->setText(evidence.source.displaySourceLabel());
//   modelLabel->setText(evidence.source.displayModel());   // "provider / model"

#include <QString>

namespace tolvane {

struct AnalysisEvidenceSource {
    QString sourceChannel;
    QString sourceLabel;
    QString producerNodeId;
    QString producerPeerId;
    QString engine;
    QString provider;
    QString modelId;
    QString modelName;
    QString modelDigest;
    QString promptVersion;
    QString engineConfigHash;
    QString analysisProfileId;
    QString analysisAssetFingerprint;
    QString extractor;
    QString modelVersion;

    // Nothing that tells where or how: ids, digests and versions alone do not count.
    bool isEmpty() const;
    // The node agent's own label, else one for the channel ("lan", "p2p", "local"; exact case).
    QString displaySourceLabel() const;
    // The model name (else its id), after the provider when both are known.
    QString displayModel() const;

    bool operator==(const AnalysisEvidenceSource&) const = default;
};

} // namespace tolvane
