#pragma once

// One ticker line: icon and label; for running work a small progress bar, the percentage and an
// optional muted detail; an unfold sign when the ticker rotates through several lines. The detail
// shows whole or not at all: where the row is too narrow for it beside the name, it gives way.

#include "features/shell/presentation/widgets/transfer_status_lines.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tolvane {

class ElidedLabel;

class TransferStatusRow : public QWidget {
    Q_OBJECT
public:
    TransferStatusRow(const TransferStatusLine& line, int lineCount, QWidget* parent = nullptr);

    const TransferStatusLine& line() const { return line_; }
    // Shows another state of the line in place, so that a row sliding in keeps its motion while
    // its progress moves on. False when the row shows that already.
    bool setLine(const TransferStatusLine& line, int lineCount);
    // Builds the row again in the theme in force: its bar track and detail colour come from the
    // theme, not from the line.
    void restyle();

    // Asks for room for the whole detail even while it has given way, so that a ticker sized to
    // its row can grow back to show it.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    // The line's moving parts (its progress, the percentage and the detail) set again; false when
    // anything else changed and the row must be built again.
    bool updateMovingParts(const TransferStatusLine& line);
    // Shows the detail when it fits whole and leaves the name its least room; hides it otherwise.
    void fitDetail();
    int wholeDetailWidth() const;

    TransferStatusLine line_;
    int lineCount_;
    QProgressBar* bar_ = nullptr;
    QLabel* trailing_ = nullptr;
    ElidedLabel* label_ = nullptr;
    ElidedLabel* detail_ = nullptr;
};

}  // namespace tolvane
