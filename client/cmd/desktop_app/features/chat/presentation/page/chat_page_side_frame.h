#pragma once

// The frame of a side area of the chat page: the surface and a divider on the edge that faces
// the conversation.

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ChatPageSideFrame : public QWidget {
    Q_OBJECT
public:
    ChatPageSideFrame(Qt::Edge dividerEdge, const QString& key, QWidget* parent = nullptr);

    QVBoxLayout* slot() const { return slot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edge dividerEdge_;
    QVBoxLayout* slot_;
};

} // namespace tolvane
