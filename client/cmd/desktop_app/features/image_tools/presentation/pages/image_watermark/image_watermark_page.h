#pragma once

// Puts a text or picture watermark on one image, with a live preview, and writes the result
// beside it or into a chosen folder. Opened with the text type for the "watermark" tool and the
// image type for "image_watermark".

#include "features/image_tools/presentation/pages/image_watermark/single_watermark_actions.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"

#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/tool_page_holders.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ToolPageFrame;
class WatermarkPreview;
class WatermarkSettingsPanel;

class ImageWatermarkPage : public QWidget {
    Q_OBJECT
public:
    ImageWatermarkPage(const QString& initialType, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                       std::function<void()> onBack, QWidget* parent = nullptr);

    const WatermarkSettings& settings() const { return settings_; }
    std::optional<PickedImage> selectedImage() const { return selected_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    WatermarkSettingsPanel* settingsPanel() const { return panel_; }
    ToolPageFrame* layoutFrame() const { return frame_.frame; }

    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> selectFile();
    QCoro::Task<void> selectFolder();
    // Starts watermarking the chosen image; false when none can start (told why).
    bool applyWatermark() { return run_->start(); }
    void clearImage();

private:
    QCoro::Task<void> selectWatermarkImage();
    QCoro::Task<void> selectOutputDir();
    void select(const PickedImage& image);
    void changeSettings(const std::function<void(WatermarkSettings&)>& change, bool rebuildPanel = false);
    void rebuildPanel();
    void rebuildContent();
    void rebuildBottomBar();
    WatermarkSettingsChange settingsChange();
    WatermarkSettingsCallbacks callbacks();
    std::optional<ToolRunJob<ImageWatermarkResult>> prepareRun();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    WatermarkSettings settings_;
    std::optional<PickedImage> selected_;
    ToolRun<ImageWatermarkResult>* run_;

    ToolPageHolders frame_;
    WatermarkPreview* preview_ = nullptr;
    WatermarkSettingsPanel* panel_ = nullptr;
};

}  // namespace tolvane
