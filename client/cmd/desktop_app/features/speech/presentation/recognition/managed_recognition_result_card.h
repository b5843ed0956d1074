#pragma once

// One finished item of a managed recognition: "第 n 项 · status", the fixed error line of a
// failed item, the selectable preview, and a button per artifact the node stored.

#include "features/speech/presentation/recognition/managed_recognition_artifact_kind.h"

#include "brivanta/facade/speech/speech_asr.pb.h"

#include <QFrame>

#include <cstdint>
#include <functional>

namespace tolvane {

class ManagedRecognitionResultCard : public QFrame {
public:
    using ArtifactRequest = std::function<void(std::uint32_t index, ManagedRecognitionArtifactKind kind)>;

    ManagedRecognitionResultCard(std::uint32_t index, const brivanta::facade::speech::ManagedMediaAssetRecognitionResult& result,
        ArtifactRequest onArtifact, QWidget* parent = nullptr);
};

} // namespace tolvane
