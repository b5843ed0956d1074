#pragma once

// The finished items of a managed recognition, one card per item in index order under the title
// "生成结果"; nothing at all while no item has finished. A later recognition's items are set in
// place: an index still listed keeps its card, one new to the list gets its card made once.
//
//   auto* results = new ManagedRecognitionResults(controller.state(),
//       [](std::uint32_t index, ManagedRecognitionArtifactKind kind) { ... }, parent);
//   results->showState(controller.state());  // a later completion

#include "features/speech/presentation/recognition/managed_recognition_result_card.h"
#include "features/speech/state/recognition/managed_recognition_state.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <cstdint>
#include <utility>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ManagedRecognitionResults : public QWidget {
public:
    ManagedRecognitionResults(const ManagedRecognitionState& state, ManagedRecognitionResultCard::ArtifactRequest onArtifact,
        QWidget* parent = nullptr);

    void showState(const ManagedRecognitionState& state);

private:
    using Item = std::pair<std::uint32_t, brivanta::facade::speech::ManagedMediaAssetRecognitionResult>;

    ManagedRecognitionResultCard::ArtifactRequest onArtifact_;
    QVBoxLayout* column_;
    // Made with the first finished item, kept after.
    QLabel* title_ = nullptr;
    KeyedWidgets<Item, ManagedRecognitionResultCard> cards_;
};

} // namespace tolvane
