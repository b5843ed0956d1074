#include "core/widgets/layout/width_form.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

// Takes that keep changing the width they are read at (a form too wide for the width it is
// taken for) stop after this many rounds, in the last form taken, instead of spinning.
constexpr int kMaxRounds = 8;

}  // namespace

WidthForm::WidthForm(QWidget* view, std::initializer_list<int> bounds)
    : WidthForm(view, [bounds = std::vector<int>(bounds)](const QWidget& shown) { return formByBounds(shown.width(), bounds); })
{
}

WidthForm::WidthForm(QWidget* view, FormOf formOf)
    : QObject(view), view_(view), formOf_(std::move(formOf)), form_(formOf_(*view))
{
    view->installEventFilter(this);
}

int WidthForm::formByBounds(int width, const std::vector<int>& bounds)
{
    return int(std::count_if(bounds.begin(), bounds.end(), [width](int bound) { return width >= bound; }));
}

void WidthForm::follow(QObject* owner, std::function<void(int form)> take)
{
    take(form_);
    // A follower goes soon after its owner: the cards of a long list cleared would otherwise leave
    // one small record each, scattered over the heap where the cards stood, and each of them holds
    // a whole page of it in memory.
    if (owner != nullptr) {
        connect(owner, &QObject::destroyed, this, [this] { dropGoneSoon(); });
    }
    followers_.push_back({owner, std::move(take)});
}

void WidthForm::dropGoneSoon()
{
    if (std::exchange(dropAsked_, true)) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            dropAsked_ = false;
            std::erase_if(followers_, [](const Follower& follower) { return !follower.owner; });
            if (followers_.size() < followers_.capacity() / 2) {
                followers_.shrink_to_fit();
            }
        },
        Qt::QueuedConnection);
}

void WidthForm::update()
{
    takeUntilSettled(false);
}

void WidthForm::retake()
{
    takeUntilSettled(true);
}

void WidthForm::takeUntilSettled(bool again)
{
    // A take that shows a child can bring the next width here before it is done: the loop below
    // reads the form again when it is.
    if (taking_) {
        takeAgain_ = takeAgain_ || again;
        return;
    }
    const QScopedValueRollback guard(taking_, true);
    takeAgain_ = again;
    for (int round = 0; round < kMaxRounds; ++round) {
        const int form = formOf_(*view_);
        if (form == form_ && !takeAgain_) {
            return;
        }
        form_ = form;
        takeAgain_ = false;
        const std::vector<Follower> followers = followers_;
        for (const Follower& follower : followers) {
            if (follower.owner) {
                follower.take(form);
            }
        }
        std::erase_if(followers_, [](const Follower& follower) { return !follower.owner; });
    }
}

bool WidthForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        update();
    }
    return false;
}

}  // namespace tolvane
