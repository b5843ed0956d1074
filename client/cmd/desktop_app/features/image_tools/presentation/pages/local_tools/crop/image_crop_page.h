#pragma once

// The crop tool: one image, a draggable crop rectangle with optional fixed ratio, quality and
// output folder, saved as a new "_cropped" file through ImageCropService, under the name its run
// claims.

#include "features/image_tools/local_tools/transform/crop_geometry.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class CropArea;
class FilePicker;

struct ImageCropPageState {
    int imageWidth = 0;
    int imageHeight = 0;
    CropRect cropRect;
    QString aspectRatioId = QStringLiteral("free");
    std::optional<double> aspectRatio;
    QString outputLocation = QStringLiteral("same");
    QString outputDirectory;
    int quality = 90;
};

class ImageCropPage : public OneFileToolPage {
    Q_OBJECT
public:
    ImageCropPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                  QWidget* parent = nullptr);

    const ImageCropPageState& state() const { return state_; }
    const OneImageSource& source() const { return source_; }
    CropArea* cropArea() const { return area_; }
    // Ratio id → pixel width ÷ height; none for "free" and unknown ids.
    static std::optional<double> ratioFor(const QString& id);

    void setAspectRatio(const QString& id);
    void resetCrop();

private:
    OneFileTool tool(std::function<void()> onBack);
    std::optional<OneFileCall> call() const;
    void fillWork(QVBoxLayout* column);
    QList<QWidget*> sections();
    void resetCropState();
    void cropRectChanged(const CropRect& rect);

    OneImageSource source_;
    ImageCropPageState state_;

    CropArea* area_ = nullptr;
};

}  // namespace tolvane
