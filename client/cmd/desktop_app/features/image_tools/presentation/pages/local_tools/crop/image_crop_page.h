#pragma once

// The crop tool: one image, a draggable crop rectangle with optional fixed ratio, quality and
// output folder, saved as a new "_cropped" file through ImageCropService.

#include "features/image_tools/local_tools/transform/crop_geometry.h"
#include "features/image_tools/local_tools/transform/image_crop_service.h"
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
class CropArea;
class FilePicker;
class InfoCard;

struct ImageCropPageState {
    std::optional<QString> imagePath;
    std::optional<QString> imageName;
    int imageWidth = 0;
    int imageHeight = 0;
    bool decoded = false;
    CropRect cropRect;
    QString aspectRatioId = QStringLiteral("free");
    std::optional<double> aspectRatio;
    QString outputLocation = QStringLiteral("same");
    QString outputDirectory;
    int quality = 90;
};

class ImageCropPage : public QWidget {
    Q_OBJECT
public:
    ImageCropPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                  QWidget* parent = nullptr);

    const ImageCropPageState& state() const { return state_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    CropArea* cropArea() const { return area_; }
    ToolPageFrame* layoutFrame() const { return editor_.frame(); }
    // Ratio id → pixel width ÷ height; none for "free" and unknown ids.
    static std::optional<double> ratioFor(const QString& id);

    QCoro::Task<void> selectFile() { return editor_.selectFile(); }
    QCoro::Task<void> loadImage(QString path) { return editor_.loadImage(std::move(path)); }
    // Starts saving the crop; false when none can start (no decoded image, one running).
    bool applyCrop() { return run_->start(); }
    void setAspectRatio(const QString& id);
    void resetCrop();
    void clearImage() { editor_.clearImage(); }

private:
    void chooseOutputDir(const QString& folder);
    std::optional<ToolRunJob<ImageCropResult>> prepareRun();
    void fillWork(QVBoxLayout* column);
    QList<QWidget*> sections();
    void resetCropState();
    void cropRectChanged(const CropRect& rect);
    void syncCropCard();

    OneImageEditor editor_;
    ImageCropPageState state_;
    ToolRun<ImageCropResult>* run_;

    CropArea* area_ = nullptr;
    InfoCard* cropCard_ = nullptr;
};

}  // namespace tolvane
