#pragma once

// Why a run was cancelled, in the status colour of cancellations.

#include "features/chat/domain/stream_payloads.h"

#include <QColor>
#include <QWidget>

namespace tolvane {

class MessageCancellationBlock : public QWidget {
    Q_OBJECT
public:
    MessageCancellationBlock(const RunCancellation& cancellation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace tolvane
