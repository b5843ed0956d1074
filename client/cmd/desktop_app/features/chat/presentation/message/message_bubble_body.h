#pragma once

// The surface under a bubble's blocks: the user's filled bubble (its bottom-right corner less
// rounded, pointing at the sender) or the assistant's unfilled section.

#include <QColor>
#include <QWidget>

namespace tolvane {

class MessageBubbleBody : public QWidget {
    Q_OBJECT
public:
    explicit MessageBubbleBody(QWidget* parent = nullptr);

    // An invalid colour draws no fill.
    void setFill(const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

}  // namespace tolvane
