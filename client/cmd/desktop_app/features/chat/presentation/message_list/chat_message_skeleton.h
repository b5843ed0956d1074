#pragma once

// The stand-in while the thread's messages load: placeholder bubbles, as many as the height
// allows, and a progress ring.

#include <QRect>
#include <QVector>
#include <QWidget>

namespace tolvane {

class CircularProgress;

class ChatMessageSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit ChatMessageSkeleton(QWidget* parent = nullptr);

    struct Placeholder {
        QRect rect;
        bool rightAligned = false;
    };
    // The placeholders at a size; the ring sits below the last.
    static QVector<Placeholder> placeholdersAt(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CircularProgress* progress_;
};

}  // namespace tolvane
