#pragma once

// The skeleton every one-image editor (crop, rotate) shares, held by its page: the input zone
// until an image is chosen, then the file-name bar over the page's own work area; the settings
// panel of the page's sections; the docked bar whose secondary button gives the image up; the file
// choice, its load and the start of a run. The page keeps its state and says, through the spec,
// what it shows and how its state follows the image.
//
//   editor_.setUp({.frame = {.title = ..., .glyph = "crop", .onBack = onBack},
//                  .chooseText = t(...), .inputGlyph = "crop",
//                  .bar = {.nameKey = "crop_file_name", ...}, .fillWork = [this](QVBoxLayout* c) { ... },
//                  .settingsTitle = t(...), .sections = [this] { return QList<QWidget*>{...}; },
//                  .runKey = "crop_save", ...}, *run_);
//   return editor_.job<ImageCropResult>(s.outputLocation, s.outputDirectory, onChosen,
//                                       [](const QString& input, const QString& folder) { return crop(input, folder); });

#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"
#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"
#include "features/image_tools/presentation/widgets/single_image_parts.h"

#include "core/widgets/tool_page/tool_page_holders.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ToolRunBase;

class OneImageEditor {
public:
    struct Spec {
        ToolPageFrame::Params frame;
        // The empty input zone: its words and glyph.
        QString chooseText;
        QString inputGlyph;
        // The bar over the work area; its name is the chosen file's.
        kit::FileNameBarParams bar;
        int workSpacing = 8;
        // Adds the page's work area under the bar; `forgetWork` drops the page's pointers into the
        // one being replaced.
        std::function<void(QVBoxLayout* column)> fillWork;
        std::function<void()> forgetWork;
        QString settingsTitle;
        std::function<QList<QWidget*>()> sections;
        QString runKey;
        // Whether the run may start, asked on each bar rebuild; the image is decoded by then.
        std::function<bool()> ready = [] { return true; };
        // A line beside the start button; none when empty.
        std::function<QWidget*()> barStatus;
        // How the page's state follows the image: chosen (not decoded yet), decoded, given up.
        std::function<void(const QString& path)> onChosen;
        std::function<void(const QImage& image)> onDecoded;
        std::function<void()> onCleared;
    };

    // `page` owns this editor (as a member), parents its dialogs and takes its frame.
    OneImageEditor(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker);

    // Fills the page's frame and builds content, panel and bar; `run` is the page's.
    void setUp(Spec spec, ToolRunBase& run);

    OneImageSource& source() { return source_; }
    ToolPageFrame* frame() const { return frame_.frame; }
    const std::optional<QString>& path() const { return path_; }
    bool decoded() const { return decoded_; }

    QCoro::Task<void> selectFile();
    QCoro::Task<void> loadImage(QString path);
    void clearImage();

    void rebuildContent();
    void rebuildPanel();
    void rebuildBottomBar();

    // The job of one run, or none while no image is decoded: `work` gets the image's path and
    // the folder its output goes to (see OneImageSource::job for when the folder is asked).
    template <typename Result>
    std::optional<ToolRunJob<Result>> job(const QString& location, const QString& folder,
                                          std::function<void(const QString& folder)> onChosen,
                                          std::function<QCoro::Task<Result>(const QString& input, const QString& outputFolder)> work) const
    {
        if (!path_ || !decoded_) {
            return std::nullopt;
        }
        return source_.job<Result>(location, folder, std::move(onChosen),
                                   [work = std::move(work), input = *path_, location, folder](const QString& chosen) {
                                       return work(input, outputFolderFor(location, chosen.isEmpty() ? folder : chosen, input));
                                   });
    }

private:
    AppFeedbackNotifier& feedback_;
    OneImageSource source_;
    Spec spec_;
    ToolRunBase* run_ = nullptr;
    ToolPageHolders frame_;
    QWidget* page_;
    std::optional<QString> path_;
    bool decoded_ = false;
};

}  // namespace tolvane
