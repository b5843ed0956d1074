#pragma once

// The finished items of a managed recognition, one card per item in index order under the title
// "生成结果"; nothing at all while no item has finished. Built from a state, rebuilt by its host.
//
//   auto* results = new ManagedRecognitionResults(controller.state(),
//       [](std::uint32_t index, ManagedRecognitionArtifactKind kind) { ... }, parent);

#include "features/speech/presentation/recognition/managed_recognition_result_card.h"
#include "features/speech/presentation/recognition/managed_recognition_state.h"

#include <QWidget>

namespace tolvane {

class ManagedRecognitionResults : public QWidget {
public:
    ManagedRecognitionResults(const ManagedRecognitionState& state, ManagedRecognitionResultCard::ArtifactRequest onArtifact,
        QWidget* parent = nullptr);
};

} // namespace tolvane
