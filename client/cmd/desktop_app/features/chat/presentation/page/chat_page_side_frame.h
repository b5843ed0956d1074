#pragma once

// The frame of a side area of the chat page: the surface and a divider on the edge that faces
// the conversation. It holds one area at a time, from the top: an area that caps its height (a
// collapsed panel) leaves the frame's surface empty below it rather than floating in its middle.

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ChatPageSideFrame : public QWidget {
    Q_OBJECT
public:
    ChatPageSideFrame(Qt::Edge dividerEdge, const QString& key, QWidget* parent = nullptr);

    // Moves `content` here from wherever it was.
    void hold(QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edge dividerEdge_;
    QVBoxLayout* slot_;
};

} // namespace tolvane
