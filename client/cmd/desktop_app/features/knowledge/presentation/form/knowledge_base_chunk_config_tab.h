#pragma once

// The form's second tab: how documents are split (paragraph, sentence, fixed size), the chunk
// size and the overlap in characters. It shows the configuration it is given and reports each
// change in which both numbers parse; the ranges are checked on save (validate()).
//
//   auto* chunks = new KnowledgeBaseChunkConfigTab(values.chunkConfig, tokenLimit,
//       [this](const ChunkConfig& next) { values.chunkConfig = next; });

#include "features/knowledge/domain/chunk_config.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;

namespace tolvane {

class CheckedField;
class SegmentedChoice;

class KnowledgeBaseChunkConfigTab : public QWidget {
    Q_OBJECT
public:
    KnowledgeBaseChunkConfigTab(ChunkConfig config, int embeddingTokenLimit,
        std::function<void(const ChunkConfig&)> onChanged, QWidget* parent = nullptr);

    // The dialog hands back what it stored; a field already showing the number is left alone.
    void setConfig(const ChunkConfig& config);
    void setEmbeddingTokenLimit(int limit);
    // Shows each field's message; true when both are valid.
    bool validate();

    CheckedField* sizeField() const { return size_; }
    CheckedField* overlapField() const { return overlap_; }
    SegmentedChoice* modes() const { return modes_; }
    QLabel* tokenLimitLabel() const { return tokenLimit_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void emitFromTextFields();

    ChunkConfig config_;
    std::function<void(const ChunkConfig&)> onChanged_;
    SegmentedChoice* modes_;
    CheckedField* size_;
    CheckedField* overlap_;
    QWidget* tokenRow_;
    QLabel* tokenLimit_;
    QBoxLayout* fields_;
};

} // namespace tolvane
