#pragma once

// Puts a text or picture watermark on one image, with a live preview, and writes the result
// beside it or into a chosen folder. Opened with the text type for the "watermark" tool and the
// image type for "image_watermark".

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class WatermarkPreview;

class ImageWatermarkPage : public OneFileToolPage {
    Q_OBJECT
public:
    ImageWatermarkPage(const QString& initialType, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                       std::function<void()> onBack, QWidget* parent = nullptr);

    const WatermarkSettings& settings() const { return settings_; }
    WatermarkSettingsPanel* settingsPanel() const { return typePanels_.shown; }

    // A drop takes its first image, or the first one directly inside a folder dropped.
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> selectFolder();

private:
    OneFileTool tool(std::function<void()> onBack);
    std::optional<OneFileCall> call();
    // The input or the work area of the state, made for it; the panel of each type, made once.
    void build();
    void sync();
    QWidget* workArea();
    void changeSettings(const std::function<void(WatermarkSettings&)>& change, bool typeChange = false);
    void showPanel();
    WatermarkSettingsChange settingsChange();
    WatermarkSettingsCallbacks callbacks();

    WatermarkSettings settings_;
    WatermarkPreview* preview_ = nullptr;
    QWidget* panels_ = nullptr;
    WatermarkTypePanels typePanels_;  // the one of the type chosen shows
};

}  // namespace tolvane
