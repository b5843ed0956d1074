#pragma once

// One side of a comparison: its blocks as coloured boxes of numbered lines, in a scrollable view
// that lays out and paints only the rows in sight, so a side of 100,000 lines shows at once.
//
//   auto* list = new DiffBlockList;
//   list->setBlocks(result.leftBlocks);
//   list->verticalScrollBar()->setValue(other->verticalScrollBar()->value());

#include "features/document_tools/text/services/text_diff.h"

#include <QAbstractScrollArea>
#include <QStringList>

#include <vector>

namespace tolvane {

class DiffBlockList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit DiffBlockList(QWidget* parent = nullptr);

    void setBlocks(const QList<DiffBlock>& blocks);
    int blockCount() const { return int(blocks_.size()); }
    int rowHeight() const { return rowHeight_; }
    // Rows painted by the last paint (for tests: only what is in sight is drawn).
    int paintedRows() const { return paintedRows_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Block {
        DiffType type = DiffType::same;
        int startLine = 1;
        QStringList lines;
        int top = 0;  // from the top of the list
        int height = 0;
    };
    void relayout();
    void updateScrollBars();
    int contentHeight() const;

    std::vector<Block> blocks_;
    int rowHeight_ = 0;
    int contentWidth_ = 0;
    int paintedRows_ = 0;
};

}  // namespace tolvane
