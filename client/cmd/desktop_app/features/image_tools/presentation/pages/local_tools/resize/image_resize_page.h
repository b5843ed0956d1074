#pragma once

// The resize tool: one image, a target size (pixels, percentage or preset), a mode, the quality,
// an optional file-size window in KiB and the output folder and suffix, with a preview of the
// result's proportions; applied through ImageResizeService, under the name its run claims. A
// dropped folder gives its first image.

#include "features/image_tools/local_tools/transform/image_resize_parameters.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"
#include "features/image_tools/presentation/widgets/single_image_parts.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class ControlledSettingTextField;
class FilePicker;
class ResizePreviewBox;
class SliderSettingTile;

struct ImageResizePageState {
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
    // Whether one side follows the other at the source's ratio: locked, or in the fit mode, which
    // scales the whole picture into the box and so keeps its ratio whatever the lock.
    bool keepsRatio() const;
    QSize outputDimensions() const;
    QString scaleLabel() const;
};

class ImageResizePage : public OneFileToolPage {
    Q_OBJECT
public:
    ImageResizePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                    QWidget* parent = nullptr);

    const ImageResizePageState& state() const { return state_; }
    const OneImageSource& source() const { return source_; }

    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    void handleWidthChanged(const QString& text);
    void handleHeightChanged(const QString& text);
    void toggleAspectRatioLock();
    void setPreset(const QString& id);
    void setScalePercent(double percent);
    void setUnit(const QString& unit);
    void setLimitFileSize(bool on);
    void setMinimumFileSize(const QString& text) { state_.minimumFileSize = text; }
    void setMaximumFileSize(const QString& text) { state_.maximumFileSize = text; }

private:
    OneFileTool tool(std::function<void()> onBack);
    // The call of a start, or none when the suffix or the size window is refused (told why).
    std::optional<OneFileCall> call();
    kit::FileNameBarParams fileBar();
    void fillWork(QVBoxLayout* column);
    QList<QWidget*> sections();
    void takeTypedSize(const ImageResizeDimensions& dimensions);
    // The typed size, the scale and the preview as the state is; the rest of the settings follow
    // the page's updates where they are made.
    void syncSizeControllers();
    void syncPreview();
    void markPreset(const QString& id, QPushButton* chip) const;

    OneImageSource source_;
    ImageResizePageState state_;

    ResizePreviewBox* preview_ = nullptr;
    QLabel* outputBadge_ = nullptr;
    // Set as typed: the field being typed in keeps its text while the ratio is free.
    ControlledSettingTextField* widthField_ = nullptr;
    ControlledSettingTextField* heightField_ = nullptr;
    SliderSettingTile* scaleSlider_ = nullptr;  // shown in percent
    QList<QPair<QString, QPushButton*>> presetChips_;
};

}  // namespace tolvane
