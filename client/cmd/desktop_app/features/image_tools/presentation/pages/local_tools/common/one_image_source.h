#pragma once

// The image a one-image editor (crop, rotate, resize) works on: the file dialog that chooses it,
// its decoding for display, and the output folder dialog. Only the newest load lands, and nothing
// lands on a page that has closed meanwhile.
//
//   OneImageSource source_{this, feedback, picker};
//   return source_.pick({"jpg", "png"}, [this](QString path) { return loadImage(path); });
//   return source_.loadDecodable(path, [this](const QImage& image) { ... }, [this] { clearImage(); });

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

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
    // Before a run that writes to "custom": asks for the folder when none is chosen yet. False
    // when the dialog was cancelled or the page closed; true at once when nothing is missing.
    QCoro::Task<bool> ensureFolder(QString location, QString folder, std::function<void(const QString& folder)> onChosen);

    // One run of the editor: ensureFolder() first, then `setBusy(true)`, the work that `start`
    // begins (it reads the page's settings as they are then), and on its end `setBusy(false)`
    // and `onDone` with the result, unless the page closed meanwhile.
    template <typename Result>
    QCoro::Task<void> run(QString location, QString folder, std::function<void(const QString& folder)> onChosen,
                          std::function<void(bool busy)> setBusy, std::function<QCoro::Task<Result>()> start,
                          std::function<void(const Result& result)> onDone);

private:
    QPointer<QWidget> page_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    QImage image_;
    std::optional<QString> refusal_;  // of the last load, when a bound refused its picture
    int generation_ = 0;
};

template <typename Result>
QCoro::Task<void> OneImageSource::run(QString location, QString folder, std::function<void(const QString& folder)> onChosen,
                                      std::function<void(bool busy)> setBusy, std::function<QCoro::Task<Result>()> start,
                                      std::function<void(const Result& result)> onDone)
{
    const QPointer<QWidget> page = page_;
    QCoro::Task<bool> asking = ensureFolder(std::move(location), std::move(folder), std::move(onChosen));
    if (!co_await std::move(asking)) {
        co_return;
    }
    setBusy(true);
    QCoro::Task<Result> working = start();
    const Result result = co_await std::move(working);
    if (!page) {
        co_return;
    }
    setBusy(false);
    onDone(result);
}

}  // namespace tolvane
