#pragma once

// The image a one-image editor (crop, rotate, resize) works on: the file dialog that chooses it,
// its decoding for display, the output folder dialog, and the job of the editor's run. Only the
// newest load lands, and nothing lands on a page that has closed meanwhile.
//
//   OneImageSource source_{this, feedback, picker};
//   return source_.pick({"jpg", "png"}, [this](QString path) { return loadImage(path); });
//   return source_.loadDecodable(path, [this](const QImage& image) { ... }, [this] { clearImage(); });
//   return source_.job<ImageCropResult>(location, folder, onChosen, [input](const QString& chosen) { return crop(input, chosen); });

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

class OneImageSource {
public:
    // `page` owns this source (as a member) and parents the dialogs.
    OneImageSource(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker);

    // The last decoded image; null before, after a failed decode and after drop().
    const QImage& image() const { return image_; }

    // Asks for one file with one of `extensions`; the first chosen path goes to `onPicked`.
    QCoro::Task<void> pick(QStringList extensions, std::function<QCoro::Task<void>(QString path)> onPicked);
    // Decodes `path` on a worker; `onLoaded` gets the result (none: unreadable) after image()
    // has taken it, unless another load or a drop() came meanwhile.
    QCoro::Task<void> load(QString path, std::function<void(const std::optional<DisplayImage>& shown)> onLoaded);
    // As load() for an editor that needs the pixels: an unreadable file is reported as an error
    // (saying which bound refused it, when one did) and goes to `onUnreadable`.
    QCoro::Task<void> loadDecodable(QString path, std::function<void(const QImage& image)> onShown, std::function<void()> onUnreadable);
    // Forgets the image; a load still running lands nowhere.
    void drop();

    QCoro::Task<void> pickFolder(std::function<void(const QString& folder)> onChosen);

    // The job of one run of the editor: `work` with the "custom" location's folder, the one chosen
    // ahead or, when there is none yet, the folder dialog's answer (which also goes to `onChosen`);
    // empty for any other location. The run alone asks on a start: the folder row's pick only
    // chooses ahead. What the work needs is read from the page at the start.
    template <typename Result>
    ToolRunJob<Result> job(const QString& location, const QString& folder, std::function<void(const QString& folder)> onChosen,
                           std::function<QCoro::Task<Result>(const QString& chosen)> work) const
    {
        ToolRunJob<Result> job{.work = [work = std::move(work)](ToolRunContext run) { return work(run.chosen()); }};
        if (location != QLatin1String("custom")) {
            return job;
        }
        if (!folder.isEmpty()) {
            job.chosen = folder;
        }
        askFolderWhenMissing(job, picker_, page_.data(), folder.isEmpty(), std::move(onChosen));
        return job;
    }

private:
    QPointer<QWidget> page_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    QImage image_;
    std::optional<QString> refusal_;  // of the last load, when a bound refused its picture
    int generation_ = 0;
};

}  // namespace tolvane
