#include "core/widgets/dialogs/window_height_share.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

// Lives as the part's child, so it goes with the part; the window may go first.
class WindowHeightFollower final : public QObject {
public:
    WindowHeightFollower(QWidget* part, QWidget* window, std::function<int(int)> heightFor)
        : QObject(part), part_(part), window_(window), heightFor_(std::move(heightFor))
    {
        window->installEventFilter(this);
        apply();
    }
    ~WindowHeightFollower() override
    {
        if (window_) {
            window_->removeEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Resize) {
            apply();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        const int height = heightFor_(window_->height());
        if (part_->minimumHeight() != height || part_->maximumHeight() != height) {
            part_->setFixedHeight(height);
        }
    }

    QWidget* part_;
    QPointer<QWidget> window_;
    std::function<int(int)> heightFor_;
};

}  // namespace

void followWindowHeight(QWidget* part, const QWidget* anchor, std::function<int(int windowHeight)> heightFor)
{
    QWidget* window = anchor ? anchor->window() : nullptr;
    if (part == nullptr || window == nullptr) {
        return;
    }
    new WindowHeightFollower(part, window, std::move(heightFor));
}

}  // namespace tolvane
