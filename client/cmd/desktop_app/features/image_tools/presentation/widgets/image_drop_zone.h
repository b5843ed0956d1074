#pragma once

// The empty state of a tool page: a framed area taking dropped files, with the select-image and
// (optionally) select-folder buttons and the list of accepted formats. Dropped files are filtered
// by extension against the format labels themselves ("JPG" takes .jpg and .JPG, not .jpeg);
// folders pass unchanged. Rejected extensions are reported once per drop.

#include <QString>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QPushButton;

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

    ImageDropZone(Params params, AppFeedbackNotifier& feedback, QWidget* parent = nullptr);

    // What a drop does with its entries (the drop target calls it; tests too).
    void handleDroppedEntries(const QList<DroppedEntry>& entries);
    bool isDragging() const { return dragging_; }
    bool isHovering() const { return hovering_; }
    double scale() const { return scale_; }
    QPushButton* pickFilesButton() const { return pickFiles_; }
    QPushButton* pickFolderButton() const { return pickFolder_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setDragging(bool dragging);

    Params params_;
    AppFeedbackNotifier& feedback_;
    QVariantAnimation scaleAnimation_;
    QPushButton* pickFiles_;
    QPushButton* pickFolder_ = nullptr;
    bool dragging_ = false;
    bool hovering_ = false;
    double scale_ = 1.0;
};

}  // namespace tolvane
