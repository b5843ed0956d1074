#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/tool_pages/one_file_tool_page.h"

namespace tolvane {

OneImageSource::OneImageSource(QWidget* page, AppFeedbackNotifier& feedback) : page_(page), feedback_(feedback)
{
}

// The source lives inside its page: after each suspension the page's pointer, copied before it,
// tells whether `this` is still there.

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
                t("image_tools.common.decode_failed", "无法解析图片")));
            onUnreadable();
            return;
        }
        onShown(shown->image);
    });
}

void OneImageSource::follow(OneFileToolPage& page, const QString& path, std::function<void(const QImage& image)> onShown)
{
    drop();
    // The page owns this source: a load that lands finds both there.
    launchGuarded(loadDecodable(
        path,
        [&page, onShown = std::move(onShown)](const QImage& image) {
            onShown(image);
            page.refresh();
        },
        [&page] { page.clearFile(); }));
}

void OneImageSource::drop()
{
    ++generation_;
    image_ = QImage();
}

}  // namespace tolvane
