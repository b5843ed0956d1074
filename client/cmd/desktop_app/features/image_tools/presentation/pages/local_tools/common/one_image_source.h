#pragma once

// The image a one-image editor (crop, rotate, resize) works on, decoded for display once its page
// has taken the file. Only the newest load lands, and nothing lands on a page that has closed
// meanwhile.
//
//   OneImageSource source_{this, feedback};
//   .taken = [this](const QString& path) { source_.follow(*this, path, [this](const QImage& image) { ... }); },
//   .cleared = [this] { source_.drop(); }, .ready = [this] { return source_.decoded(); },

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class OneFileToolPage;

class OneImageSource {
public:
    // `page` owns this source (as a member).
    OneImageSource(QWidget* page, AppFeedbackNotifier& feedback);

    // The last decoded image; null before, after a failed decode and after drop().
    const QImage& image() const { return image_; }
    bool decoded() const { return !image_.isNull(); }

    // Decodes `path` on a worker; `onLoaded` gets the result (none: unreadable) after image()
    // has taken it, unless another load or a drop() came meanwhile.
    QCoro::Task<void> load(QString path, std::function<void(const std::optional<DisplayImage>& shown)> onLoaded);
    // As load() for an editor that needs the pixels: an unreadable file is reported as an error
    // (saying which bound refused it, when one did) and goes to `onUnreadable`.
    QCoro::Task<void> loadDecodable(QString path, std::function<void(const QImage& image)> onShown, std::function<void()> onUnreadable);
    // The decode of the file `page` (this source's owner) has just taken: `onShown` gets the
    // picture and the page draws again; an unreadable file is reported and given up.
    void follow(OneFileToolPage& page, const QString& path, std::function<void(const QImage& image)> onShown);
    // Forgets the image; a load still running lands nowhere.
    void drop();

private:
    QPointer<QWidget> page_;
    AppFeedbackNotifier& feedback_;
    QImage image_;
    std::optional<QString> refusal_;  // of the last load, when a bound refused its picture
    int generation_ = 0;
};

}  // namespace tolvane
