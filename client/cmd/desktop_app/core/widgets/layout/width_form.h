#pragma once

// A view that takes one of a few forms by its width (narrow and wide, or a few bands) and takes a
// new form in place: the children it has are re-laid out and re-configured, never made anew.
//
//   form_ = new WidthForm(this, {600});                  // 0 below 600, 1 from 600
//   form_->follow(title_, [this](int form) { title_->setMaxLines(form == 0 ? 4 : 2); });
//   form_->follow(tile, [tile](int form) { tile->setCompact(form == 0); });  // a tile built later
//
// Why in place: a new width arrives as a resize, and a resize can arrive while a child is inside
// its own show (a show lays out the layouts above it, which is how a width that waits reaches a
// view). A child deleted then is shown on in freed memory; one retired then (hidden and taken out
// of the tree) is finished as a window of its own. A take may still show a child it keeps: that
// show can bring the next width in the middle of the take, so a take never runs inside another;
// the form is read again once the running take is done, and taken anew if it moved on meanwhile.

#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;

namespace tolvane {

class WidthForm : public QObject {
public:
    using FormOf = std::function<int(const QWidget& view)>;

    // Forms by the view's own width: 0 below the first bound, 1 from it to the next, and so on.
    WidthForm(QWidget* view, std::initializer_list<int> bounds);
    // Forms by another reading of the view (its window's width, the room inside its margins).
    WidthForm(QWidget* view, FormOf formOf);

    int form() const { return form_; }

    // Runs `take(form)` at once, and again at every change of form for as long as `owner` lives.
    void follow(QObject* owner, std::function<void(int form)> take);
    // The owners followed that still live, once the event loop is back after any went.
    int followerCount() const { return int(followers_.size()); }

    // Reads the form again, as a resize or a show of the view does; for readings that change
    // without either (another widget's width).
    void update();
    // Runs the takes again in the form in force, for a view whose form also shows data that just
    // changed; inside a take it runs once that take is done.
    void retake();

    // The form for a width by bounds, as the first constructor reads it.
    static int formByBounds(int width, const std::vector<int>& bounds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeUntilSettled(bool again);
    // Drops the followers whose owners are gone, once for all that went in this turn.
    void dropGoneSoon();

    struct Follower {
        QPointer<QObject> owner;
        std::function<void(int)> take;
    };

    QWidget* view_;
    FormOf formOf_;
    int form_;
    std::vector<Follower> followers_;
    bool dropAsked_ = false;
    bool taking_ = false;
    bool takeAgain_ = false;
};

}  // namespace tolvane
