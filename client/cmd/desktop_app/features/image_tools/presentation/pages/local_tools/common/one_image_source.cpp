#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"

namespace tolvane {

OneImageSource::OneImageSource(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker)
    : page_(page), feedback_(feedback), picker_(std::move(picker))
{
}

// The source lives inside its page: after each suspension the page's pointer, copied before it,
// tells whether `this` is still there.

QCoro::Task<void> OneImageSource::pick(QStringList extensions, std::function<QCoro::Task<void>(QString path)> onPicked)
{
    const QPointer<QWidget> page = page_;
    QCoro::Task<QStringList> picking = picker_->pickFiles(std::move(extensions), false, page);
    const QStringList paths = co_await std::move(picking);
    if (page && !paths.isEmpty()) {
        QCoro::Task<void> next = onPicked(paths.first());
        co_await std::move(next);
    }
}

QCoro::Task<void> OneImageSource::load(QString path, std::function<void(const std::optional<DisplayImage>& shown)> onLoaded)
{
    const QPointer<QWidget> page = page_;
    const int generation = ++generation_;
    QCoro::Task<DisplayImageLoad> loading = loadDisplayImage(path);
    const DisplayImageLoad loaded = co_await std::move(loading);
    if (!page || generation_ != generation) {
        co_return;  // closed, cleared or another image chosen meanwhile
    }
    image_ = loaded.shown ? loaded.shown->image : QImage();
    refusal_ = loaded.refusal;
    onLoaded(loaded.shown);
}

QCoro::Task<void> OneImageSource::loadDecodable(QString path, std::function<void(const QImage& image)> onShown,
                                                std::function<void()> onUnreadable)
{
    return load(std::move(path), [this, onShown = std::move(onShown), onUnreadable = std::move(onUnreadable)](
                                     const std::optional<DisplayImage>& shown) {
        if (!shown) {
            feedback_.error(refusal_.value_or(
                tolvane::tr(QStringLiteral("image_tools.common.decode_failed"), QStringLiteral("无法解析图片"))));
            onUnreadable();
            return;
        }
        onShown(shown->image);
    });
}

void OneImageSource::drop()
{
    ++generation_;
    image_ = QImage();
}

QCoro::Task<void> OneImageSource::pickFolder(std::function<void(const QString& folder)> onChosen)
{
    return pickFolderInto(picker_, page_, std::move(onChosen));
}

}  // namespace tolvane
