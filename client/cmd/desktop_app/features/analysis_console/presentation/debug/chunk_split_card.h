#pragma once

// The chunk split debug card: a long text, a language, a mode, a maximum size, an overlap and a
// spaCy model, one ChunkSplit call, and its text report.

#include "features/analysis_console/data/debug_request_builders.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class DebugTextInput;
class ProviderContainer;

class ChunkSplitCard : public QWidget {
    Q_OBJECT
public:
    explicit ChunkSplitCard(ProviderContainer& scope, QWidget* parent = nullptr);

    void run();
    void clearInput();
    DebugTextInput* input() const { return input_; }
    const std::optional<QString>& report() const { return report_; }

private:
    QCoro::Task<void> runChunkSplit(ChunkSplitDebugInput request);
    void showResult();
    void showModeDescription();

    ProviderContainer& scope_;
    DebugTextInput* input_;
    QPushButton* runButton_;
    QLabel* modeDescription_;
    QVBoxLayout* resultSlot_;
    QString language_ = QStringLiteral("auto");
    brivanta::client::plugins::analysis::ChunkSplitMode mode_ = brivanta::client::plugins::analysis::CHUNK_SPLIT_MODE_SENTENCE;
    int maxChunkSize_ = 500;
    int overlapSize_ = 0;
    std::optional<QString> modelId_;
    std::optional<QString> report_;
    std::optional<brivanta::client::plugins::analysis::ChunkSplitResponse> response_;
};

} // namespace tolvane
