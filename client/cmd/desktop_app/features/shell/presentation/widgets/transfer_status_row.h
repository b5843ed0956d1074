#pragma once

// One ticker line: icon and label; for running work a small progress bar, the percentage and an
// optional muted detail; an unfold sign when the ticker rotates through several lines.

#include "features/shell/presentation/widgets/transfer_status_lines.h"

#include <QWidget>

namespace tolvane {

class TransferStatusRow : public QWidget {
    Q_OBJECT
public:
    TransferStatusRow(const TransferStatusLine& line, int lineCount, QWidget* parent = nullptr);

    const TransferStatusLine& line() const { return line_; }

private:
    TransferStatusLine line_;
};

}  // namespace tolvane
