#pragma once

// One finished item of a managed recognition: "第 n 项 · status", the fixed error line of a
// failed item, the selectable preview, and a button per artifact the node stored. Its parts are
// made once for its index; `show` sets them to the item's later result in place.

#include "features/speech/state/recognition/managed_recognition_artifact_kind.h"

#include "brivanta/facade/speech/speech_asr.pb.h"

#include <QFrame>

class QLabel;
class QPushButton;

#include <cstdint>
#include <functional>

namespace tolvane {

class ManagedRecognitionResultCard : public QFrame {
public:
    using ArtifactRequest = std::function<void(std::uint32_t index, ManagedRecognitionArtifactKind kind)>;

    ManagedRecognitionResultCard(std::uint32_t index, const brivanta::facade::speech::ManagedMediaAssetRecognitionResult& result,
        ArtifactRequest onArtifact, QWidget* parent = nullptr);

    void showResult(const brivanta::facade::speech::ManagedMediaAssetRecognitionResult& result);

private:
    std::uint32_t index_;
    QLabel* heading_;
    QLabel* error_;
    QLabel* preview_;
    QWidget* artifacts_;
    QPushButton* transcript_;
    QPushButton* subtitle_;
};

} // namespace tolvane
