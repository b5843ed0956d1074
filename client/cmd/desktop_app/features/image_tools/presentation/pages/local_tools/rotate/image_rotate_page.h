#pragma once

// The rotate-and-flip tool: one image, quarter turns and mirrors with a live preview, quality and
// output folder, saved as a new "_rotated" file through ImageRotateService, under the name its
// run claims.

#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"

#include "core/tool_pages/one_file_tool_page.h"
#include "core/widgets/text/themed_text.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class RotatePreview;

struct ImageRotatePageState {
    int width = 0;
    int height = 0;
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

class ImageRotatePage : public OneFileToolPage {
    Q_OBJECT
public:
    ImageRotatePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                    QWidget* parent = nullptr);

    const ImageRotatePageState& state() const { return state_; }
    const OneImageSource& source() const { return source_; }
    static QString transformDescription(const ImageRotatePageState& state);

    void rotate(int step);
    void setRotation(int rotation);
    void toggleFlip(bool horizontal);
    void resetTransform();

private:
    OneFileTool tool(std::function<void()> onBack);
    std::optional<OneFileCall> call() const;
    void changed();
    void fillWork(QVBoxLayout* column);
    QList<QWidget*> sections();
    QWidget* barStatus();
    static TextLookFn statusLook(bool ready);
    QWidget* buildQuickActions();

    OneImageSource source_;
    ImageRotatePageState state_;
    ImageRotatePageState started_;  // as the last run began, for its message

    RotatePreview* preview_ = nullptr;  // for the picture decoded after the file is taken
};

}  // namespace tolvane
