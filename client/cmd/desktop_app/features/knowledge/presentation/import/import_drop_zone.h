#pragma once

// Where the import dialog takes files: a drop target for files and folders (always enabled, also
// while a scan runs), a tap or the first button for the file picker, the second for the folder
// picker. It only reports what the user did.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVariantAnimation;

namespace tolvane {

class ImportDropZone : public QWidget {
    Q_OBJECT
public:
    ImportDropZone(std::function<void()> onPickFiles, std::function<void()> onPickFolder,
        std::function<void(const QStringList&)> onDrop, QWidget* parent = nullptr);

    bool dragging() const { return dragging_; }
    bool scanning() const { return scanning_; }
    void setScanning(bool scanning);
    QPushButton* pickFilesButton() const { return pickFiles_; }
    QPushButton* pickFolderButton() const { return pickFolder_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDragging(bool dragging);
    void syncLook();

    std::function<void()> onPickFiles_;
    std::function<void(const QStringList&)> onDrop_;
    bool dragging_ = false;
    bool scanning_ = false;
    double lookProgress_ = 0;   // 0 idle, 1 dragging
    QVariantAnimation* look_;
    QStackedLayout* stack_;
    QWidget* idle_;
    QWidget* busy_;
    QLabel* icon_;
    QLabel* title_;
    QPushButton* pickFiles_;
    QPushButton* pickFolder_;
};

} // namespace tolvane
