#pragma once

// The empty state of a tool page: a framed area taking dropped files, with the select-image and
// (optionally) select-folder buttons and the list of accepted formats. Dropped files are filtered
// by extension against the format labels themselves ("JPG" takes .jpg and .JPG, not .jpeg);
// folders pass unchanged. Rejected extensions are reported once per drop. While files are dragged
// over it the whole zone grows a little; dragging or hovering highlights its frame.

#include <QString>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;
class QSpacerItem;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;

struct DroppedEntry {
    QString path;
    bool isDirectory = false;
};

struct DropFilterResult {
    QStringList accepted;          // drop order; only the first when multiple entries are not allowed
    QStringList rejectedExtensions;  // distinct, first-seen order
};

DropFilterResult filterDroppedEntries(const QList<DroppedEntry>& entries, const QStringList& supportedFormats,
                                      bool allowMultiple);

class ImageDropZone : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString subtitle;
        QString glyph;
        std::function<void()> onPickFiles;
        std::function<void()> onPickFolder;
        bool allowMultiple = true;
        QStringList supportedFormats;
        std::function<void(const QStringList&)> onFilesDropped;
    };

    // The sizes that change below the compact width.
    struct Metrics {
        int frameInset;
        int iconSize;
        int bubbleInset;
        int gap;  // between the bubble, the title block, the buttons and the formats
        bool compactTitle;
    };
    static Metrics metricsFor(double width);

    ImageDropZone(Params params, AppFeedbackNotifier& feedback, QWidget* parent = nullptr);
    // The zone of a page that takes one image: the first dropped path goes to `onChosen`.
    static ImageDropZone* forOneImage(Params params, std::function<void(const QString& path)> onChosen,
                                      AppFeedbackNotifier& feedback);

    // What a drop does with its entries (the drop target calls it; tests too).
    void handleDroppedEntries(const QList<DroppedEntry>& entries);
    bool isDragging() const { return dragging_; }
    bool isHovering() const { return hovering_; }
    double scale() const { return scale_; }
    // 0 idle, 1 highlighted (dragging or hovering); the frame and the bubble's glow follow it.
    double highlight() const { return highlight_; }
    QVariantAnimation& scaleAnimation() { return scaleAnimation_; }
    QVariantAnimation& highlightAnimation() { return highlightAnimation_; }
    const Metrics& metrics() const { return metrics_; }
    QWidget* iconBubble() const { return bubble_; }
    QPushButton* pickFilesButton() const { return pickFiles_; }
    QPushButton* pickFolderButton() const { return pickFolder_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setDragging(bool dragging);
    void setHovering(bool hovering);
    void updateHighlight();
    void applyMetrics(const Metrics& metrics);
    void placeStage();
    void elideButtonLabels();
    void paintFrame(QPainter& painter, const QRectF& frame);
    void paintGlow(QPainter& painter);

    Params params_;
    AppFeedbackNotifier& feedback_;
    QVariantAnimation scaleAnimation_;
    QVariantAnimation highlightAnimation_;
    Metrics metrics_;
    QWidget* stage_;
    QVBoxLayout* stageLayout_;
    QWidget* column_;
    QList<QSpacerItem*> gaps_;
    QWidget* bubble_;
    QLabel* compactTitle_;
    QLabel* wideTitle_;
    QPushButton* pickFiles_;
    QPushButton* pickFolder_ = nullptr;
    QString pickFilesLabel_;
    QString pickFolderLabel_;
    bool dragging_ = false;
    bool hovering_ = false;
    double scale_ = 1.0;
    double highlight_ = 0.0;
};

}  // namespace tolvane
