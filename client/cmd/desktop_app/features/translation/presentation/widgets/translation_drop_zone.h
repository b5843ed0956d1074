#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {


// The rounded drop target of the file and subtitle tabs: its border, tint and icon turn to the
// primary colour while files are dragged over it; a drop hands over the local paths.
class TranslationDropZone : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString idleGlyph;
        QString idleTitle;
        QString draggingTitle;
        QString hint;
        QString buttonLabel;
        QString buttonKey;
    };
    TranslationDropZone(Texts texts, std::function<void()> onPick, std::function<void(const QStringList&)> onDrop,
        QWidget* parent = nullptr);

    bool dragging() const { return dragging_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDragging(bool dragging);

    Texts texts_;
    std::function<void(const QStringList&)> onDrop_;
    bool dragging_ = false;
    QLabel* icon_;
    QLabel* title_;
};

} // namespace tolvane
