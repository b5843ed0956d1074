#pragma once

// What a chunk split run shows: the box under the card (the summary of the reply, or the failure
// text), and the full page of overview, chunk list and raw output it opens. They only display
// what they are given.

#include "brivanta/client/plugins/analysis/analysis_chunk.pb.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class DebugDetailPage;
class ProviderContainer;

struct ChunkResultInput {
    QString report;
    std::optional<brivanta::client::plugins::analysis::ChunkSplitResponse> response;
    // The text in the card's input field when the page opens.
    std::function<QString()> inputText;
    std::function<void()> onCopy;
};
QWidget* chunkSplitResultPanel(ProviderContainer& scope, const ChunkResultInput& input);

// The first five chunks' previews with the three statistic chips.
QWidget* chunkSplitResultSummary(const brivanta::client::plugins::analysis::ChunkSplitResponse& response);

DebugDetailPage* chunkResultPage(ProviderContainer& scope,
    const brivanta::client::plugins::analysis::ChunkSplitResponse& response, const QString& inputText);

// "// Input Text Length: n", two line feeds and the reply's tag-keyed text, as a scrolling view.
QWidget* rawOutputTab(const google::protobuf::Message& response, const QString& inputText);

} // namespace tolvane
