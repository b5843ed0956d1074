// The width form of a view: which form a width gives, when a form is taken, a take that brings the
// next width before it is done, and a child retired in the middle of its own show.

#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/width_form.h"

#include "testing/width_forms/width_form_probe.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

TEST(WidthForm, ABoundBelongsToTheFormAboveIt)
{
    const std::vector<int> bounds{600, 900};
    for (const auto& [width, form] : {std::pair{0, 0}, std::pair{599, 0}, std::pair{600, 1}, std::pair{899, 1},
             std::pair{900, 2}, std::pair{4000, 2}}) {
        EXPECT_EQ(WidthForm::formByBounds(width, bounds), form) << width;
    }
}

// A follower hears the form at once and then each change, not each resize; one whose owner is gone
// hears nothing more.
TEST(WidthForm, FollowersHearEachChangeOfFormWhileTheirOwnerLives)
{
    QWidget view;
    view.resize(700, 100);
    view.show();
    auto* form = new WidthForm(&view, {600});
    std::vector<int> heard;
    auto owner = std::make_unique<QObject>();
    int heardByGone = 0;
    form->follow(&view, [&](int taken) { heard.push_back(taken); });
    form->follow(owner.get(), [&](int) { ++heardByGone; });
    EXPECT_EQ(heard, std::vector<int>{1});

    view.resize(650, 100);
    view.resize(500, 100);
    view.resize(450, 100);
    owner.reset();
    view.resize(800, 100);
    EXPECT_EQ(heard, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(heardByGone, 2) << "the first form and the change to 0, then nothing once its owner went";
    EXPECT_EQ(form->form(), 1);
}

// The followers of a long list's cards go with the cards, with no change of form or new follower
// to sweep them: each left behind holds a page of the heap where the cards stood.
TEST(WidthForm, KeepsNoFollowerOnceItsOwnerHasGone)
{
    QWidget view;
    view.resize(700, 100);
    auto* form = new WidthForm(&view, {600});
    form->follow(&view, [](int) {});
    std::vector<std::unique_ptr<QObject>> cards;
    for (int i = 0; i < 100; ++i) {
        cards.push_back(std::make_unique<QObject>());
        form->follow(cards.back().get(), [](int) {});
    }
    ASSERT_EQ(form->followerCount(), 101);

    cards.erase(cards.begin() + 10, cards.end());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->followerCount(), 11);
    cards.clear();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->followerCount(), 1) << "the view itself, still followed";
}

// A take that shows a child can bring the next width in the middle of it (the show lays out the
// layouts above): that take is not run inside the first; the form is read again once the first
// is done, and the view ends in the form of the width it has.
TEST(WidthForm, AWidthThatArrivesDuringATakeIsTakenAfterIt)
{
    QWidget view;
    view.resize(800, 100);
    view.show();
    auto* form = new WidthForm(&view, {600});
    std::vector<int> taken;
    int depth = 0;
    int deepest = 0;
    form->follow(&view, [&](int next) {
        ++depth;
        deepest = std::max(deepest, depth);
        taken.push_back(next);
        if (next == 0 && taken.size() == 2) {
            view.resize(820, 100);  // the width that waited, delivered by a child's show
        }
        --depth;
    });

    view.resize(500, 100);
    EXPECT_EQ(taken, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(form->form(), 1);
}

// A view whose form also shows data takes it again on a change of the data; a change that comes
// in the middle of a take is taken once that take is done, not inside it.
TEST(WidthForm, ADataChangeDuringATakeIsTakenAgainAfterIt)
{
    QWidget view;
    view.resize(800, 100);
    view.show();
    auto* form = new WidthForm(&view, {600});
    int shown = 0;
    int data = 1;
    int depth = 0;
    int deepest = 0;
    form->follow(&view, [&](int) {
        ++depth;
        deepest = std::max(deepest, depth);
        shown = data;
        if (data == 2) {
            data = 3;
            form->retake();  // the data moved on while it was being shown
        }
        --depth;
    });
    data = 2;
    form->retake();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(form->form(), 1);
}

// A bar that makes its one child anew for each form and retires the old one, as views did before
// they took their forms in place: the retired child may be the one being shown.
class RemakingBar : public QWidget {
public:
    RemakingBar() : row_(new QHBoxLayout(this)) { remake(); }

    QPointer<QLabel> child;
    QList<QPointer<QLabel>> retired;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const bool compact = width() < 600;
        if (compact != compact_) {
            compact_ = compact;
            remake();
        }
    }

private:
    void remake()
    {
        if (child) {
            row_->removeWidget(child);
            retired << child;
            retireWidget(child);
        }
        child = new QLabel(compact_ ? QStringLiteral("narrow") : QStringLiteral("wide"));
        row_->addWidget(child);
    }

    QHBoxLayout* row_;
    bool compact_ = false;
};

TEST(RetireWidget, AChildRetiredInTheMiddleOfItsOwnShowNeverShowsAsAWindow)
{
    test::WidthFormProbe probe(new RemakingBar, 900);
    auto* bar = static_cast<RemakingBar*>(probe.view());
    for (const auto& [first, then] : {std::pair{460, 720}, std::pair{720, 440}}) {
        SCOPED_TRACE(first);
        probe.cross(first, then);
        EXPECT_EQ(probe.strayWindows().join(u"; ").toStdString(), "");
        ASSERT_TRUE(bar->child);
        EXPECT_EQ(bar->child->text(), then < 600 ? QStringLiteral("narrow") : QStringLiteral("wide"));
        EXPECT_TRUE(bar->child->isVisible());
    }
    ASSERT_FALSE(bar->retired.isEmpty());
    for (const QPointer<QLabel>& gone : std::as_const(bar->retired)) {
        EXPECT_FALSE(gone) << "retired widgets are deleted once the event loop is back";
    }
}

}  // namespace
}  // namespace tolvane
