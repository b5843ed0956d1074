#pragma once

// The rotate-and-flip tool: one image, quarter turns and mirrors with a live preview, quality and
// output folder, saved as a new "_rotated" file through ImageRotateService.

#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_editor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class RotatePreview;

struct ImageRotatePageState {
    std::optional<QString> imagePath;
    std::optional<QString> fileName;
    int width = 0;
    int height = 0;
    bool decoded = false;
    int rotation = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    QString outputLocation = QStringLiteral("same");
    QString customFolder;
    int quality = 90;

    bool hasTransform() const { return rotation != 0 || flipHorizontal || flipVertical; }
    int outputWidth() const { return rotation % 180 ? height : width; }
    int outputHeight() const { return rotation % 180 ? width : height; }
};

class ImageRotatePage : public QWidget {
    Q_OBJECT
public:
    ImageRotatePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                    QWidget* parent = nullptr);

    const ImageRotatePageState& state() const { return state_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    ToolPageFrame* layoutFrame() const { return editor_.frame(); }
    static QString transformDescription(const ImageRotatePageState& state);

    QCoro::Task<void> selectFile() { return editor_.selectFile(); }
    QCoro::Task<void> loadImage(QString path) { return editor_.loadImage(std::move(path)); }
    // Starts saving the transformed image; false when none can start.
    bool applyTransform() { return run_->start(); }
    void rotate(int step);
    void setRotation(int rotation);
    void toggleFlip(bool horizontal);
    void resetTransform();
    void clearImage() { editor_.clearImage(); }

private:
    void chooseOutputDir(const QString& folder);
    std::optional<ToolRunJob<ImageRotateResult>> prepareRun();
    void changed();
    void syncWork();
    void fillWork(QVBoxLayout* column);
    QList<QWidget*> sections();
    QWidget* barStatus();
    QWidget* buildQuickActions();

    OneImageEditor editor_;
    ImageRotatePageState state_;
    ImageRotatePageState started_;  // as the last run began, for its message
    ToolRun<ImageRotateResult>* run_;

    RotatePreview* preview_ = nullptr;
    QWidget* quickActions_ = nullptr;
};

}  // namespace tolvane
