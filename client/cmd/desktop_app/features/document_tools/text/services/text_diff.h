#pragma once

// The records of a line diff: the blocks of each side, the four line counts and the similarity.

#include <QList>
#include <QString>

namespace tolvane {

enum class DiffType { same, added, removed, modified };

struct DiffBlock {
    DiffType type = DiffType::same;
    QString content;  // the block's lines joined with "\n"
    int startLine = 1;
    int endLine = 1;
};

}  // namespace tolvane

// A block moves as its bytes: a result of a hundred thousand blocks grows without a copy of each.
Q_DECLARE_TYPEINFO(tolvane::DiffBlock, Q_RELOCATABLE_TYPE);

namespace tolvane {

struct DiffResult {
    QList<DiffBlock> leftBlocks;
    QList<DiffBlock> rightBlocks;
    int addedCount = 0;
    int removedCount = 0;
    int modifiedCount = 0;
    int unchangedCount = 0;
    double similarity = 1.0;
};

}  // namespace tolvane
