#pragma once

// The resize tool: one image, a target size (pixels, percentage or preset), a mode, the quality,
// an optional file-size window in KiB and the output folder and suffix, with a preview of the
// result's proportions; applied through ImageResizeService.

#include "features/image_tools/local_tools/transform/image_resize_parameters.h"
#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"

#include "core/widgets/tool_page/tool_page_holders.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QToolButton;

namespace tolvane {

class AppFeedbackNotifier;
class ControlledSettingTextField;
class FilePicker;
class ResizePreviewBox;
class SliderSettingTile;

struct ImageResizePageState {
    std::optional<QString> imagePath;
    std::optional<QString> imageName;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int targetWidth = 800;
    int targetHeight = 600;
    bool lockAspectRatio = false;
    QString resizeMode = QStringLiteral("fit");
    int quality = 90;
    bool limitFileSize = false;
    QString unit = QStringLiteral("px");
    double scalePercent = 100;
    QString outputLocation = QStringLiteral("same");
    QString outputDirectory;
    QString filenameSuffix = QStringLiteral("_resized");
    QString minimumFileSize;
    QString maximumFileSize;

    ResizeMode mode() const;
    QSize outputDimensions() const;
    QString scaleLabel() const;
};

class ImageResizePage : public QWidget {
    Q_OBJECT
public:
    ImageResizePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                    QWidget* parent = nullptr);

    const ImageResizePageState& state() const { return state_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    ToolPageFrame* layoutFrame() const { return frame_.frame; }

    QCoro::Task<void> selectFile();
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> loadImageFile(QString path, QString name);
    // Starts writing the resized image; false when none can start (told why where there is a reason).
    bool applyResize() { return run_->start(); }
    void handleWidthChanged(const QString& text);
    void handleHeightChanged(const QString& text);
    void toggleAspectRatioLock();
    void setPreset(const QString& id);
    void setScalePercent(double percent);
    void setUnit(const QString& unit);
    void setLimitFileSize(bool on);
    void setMinimumFileSize(const QString& text) { state_.minimumFileSize = text; }
    void setMaximumFileSize(const QString& text) { state_.maximumFileSize = text; }
    void clearImage();

private:
    void chooseOutputDir(const QString& folder);
    std::optional<ToolRunJob<ImageResizeResult>> prepareRun();
    void rebuildContent();
    void rebuildPanel();
    void rebuildBottomBar();
    void takeTypedSize(const ImageResizeDimensions& dimensions);
    void syncSizeControllers();
    void syncPreview();

    AppFeedbackNotifier& feedback_;
    OneImageSource source_;
    ImageResizePageState state_;
    ImageResizePageState started_;  // as the last run began, for its message
    ToolRun<ImageResizeResult>* run_;

    ToolPageHolders frame_;
    ResizePreviewBox* preview_ = nullptr;
    ControlledSettingTextField* widthField_ = nullptr;
    ControlledSettingTextField* heightField_ = nullptr;
    SliderSettingTile* scaleSlider_ = nullptr;
    QList<QPair<QString, QPushButton*>> presetChips_;
};

}  // namespace tolvane
