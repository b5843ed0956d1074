#pragma once

// A modal layer over the chat page: a scrim and a panel from the left edge (the sidebar drawer)
// or from the bottom (the run workspace sheet, with a drag handle). A click on the scrim or Esc
// closes it; Esc wherever the focus is in the window, since a click inside the panel or a panel
// that rebuilds itself leaves the focus outside the layer. The sheet is no taller than its content
// allows (a collapsed panel caps its height to its header).

#include <QWidget>

namespace tolvane {

class ChatPageOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Edge { left, bottom };

    // Covers `page`; hidden until opened.
    ChatPageOverlay(Edge edge, QWidget* page);

    // The panel takes `content` (from wherever it was); `extent` is its width (left) or share of
    // the height (bottom).
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    void open(double extent);
    void close();
    bool isOpen() const { return isVisible(); }

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    Edge edge_;
    double extent_ = 0;
    QWidget* panel_;
    QWidget* content_ = nullptr;
};

} // namespace tolvane
