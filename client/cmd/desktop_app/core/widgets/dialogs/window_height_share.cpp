/*
 * Keeps a widget's height or width at a size worked out from a window, through an event filter on
 * that window. The public functions all end in follow(), which finds the anchor's window, deletes
 * the follower already on that side and creates a new one. The follower applies the size at once
 * and again on each resize.
 */
#include "core/widgets/dialogs/window_height_share.h"

#include "core/layout/app_layout_constraints.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

enum class Side { height, width };

// Lives as the part's child, so it goes with the part; the window may go first.
class WindowShareFollower final : public QObject {
    Q_OBJECT
public:
    WindowShareFollower(QWidget* part, QWidget* window, Side side, WindowShareBound bound, std::function<int(int)> sizeFor)
        : QObject(part), part_(part), window_(window), side_(side), bound_(bound), sizeFor_(std::move(sizeFor))
    {
        setObjectName(nameOf(side));
        window->installEventFilter(this);
        apply();
    }
    ~WindowShareFollower() override
    {
        if (window_) {
            window_->removeEventFilter(this);
        }
    }

    // The name lets follow() find an earlier follower of the same side. Height and width have
    // different names, so one part can follow both at once.
    static QString nameOf(Side side)
    {
        return side == Side::height ? QStringLiteral("window_height_follower") : QStringLiteral("window_width_follower");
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
        const bool height = side_ == Side::height;
        // A share with a fixed amount taken off can fall below zero: window * 72 / 100 - 80 gives
        // -8 for a window of 100, which is held to 0 here.
        const int size = qMax(0, sizeFor_(height ? window_->height() : window_->width()));
        const int minimum = height ? part_->minimumHeight() : part_->minimumWidth();
        const int maximum = height ? part_->maximumHeight() : part_->maximumWidth();
        // A minimum leaves the part's maximum alone. The fixed case compares both bounds, because
        // a part whose minimum already matches may still have a larger maximum.
        if (bound_ == WindowShareBound::minimum) {
            if (minimum != size) {
                height ? part_->setMinimumHeight(size) : part_->setMinimumWidth(size);
            }
        } else if (minimum != size || maximum != size) {
            height ? part_->setFixedHeight(size) : part_->setFixedWidth(size);
        }
    }

    QWidget* part_;
    QPointer<QWidget> window_;
    Side side_;
    WindowShareBound bound_;
    std::function<int(int)> sizeFor_;
};

void follow(QWidget* part, const QWidget* anchor, Side side, WindowShareBound bound, std::function<int(int)> sizeFor)
{
    QWidget* window = anchor ? anchor->window() : nullptr;
    if (part == nullptr || window == nullptr) {
        return;
    }
    // The old follower goes first, or both would set the size at each resize; with none there,
    // deleting null does nothing. The search stops at direct children because a part nested deeper
    // may have a follower of the same name, which must stay.
    delete part->findChild<WindowShareFollower*>(WindowShareFollower::nameOf(side), Qt::FindDirectChildrenOnly);
    new WindowShareFollower(part, window, side, bound, std::move(sizeFor));
}

}  // namespace

void followWindowHeight(QWidget* part, const QWidget* anchor, std::function<int(int windowHeight)> heightFor,
                        WindowShareBound bound)
{
    follow(part, anchor, Side::height, bound, std::move(heightFor));
}

void followWindowWidth(QWidget* part, const QWidget* anchor, std::function<int(int windowWidth)> widthFor,
                       WindowShareBound bound)
{
    follow(part, anchor, Side::width, bound, std::move(widthFor));
}

void followDialogWidth(QWidget* part, const QWidget* anchor, WindowShareBound bound)
{
    followWindowWidth(part, anchor, [](int window) { return int(AppLayoutConstraints::dialogWidthForWindow(window)); }, bound);
}

}  // namespace tolvane

#include "window_height_share.moc"
