// Every widget a user can tap on every routed page, tapped with a real press and release: none is
// deleted inside its own click, and a tap that leads elsewhere keeps the page it came from until
// the click has returned; a page the router dropped then goes once the loop turns. The routes are
// the ones the app registers, each opened in turn, and every location a tap leads to is opened in
// its turn too (the tools behind a route's parameter are found that way). The screen a tap led to
// has the keyboard focus.

#include "routed_app.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace tolvane::test {
namespace {

QString describe(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

class NavigatingTaps : public RoutedApp {
protected:
    bool isLive(quint64 entry) const
    {
        if (router().topLevel() && router().topLevel()->id == entry) {
            return true;
        }
        for (int branch = 0; branch < kShellBranchCount; ++branch) {
            for (const RouterEntry& kept : router().branchStack(branch)) {
                if (kept.id == entry) {
                    return true;
                }
            }
        }
        return false;
    }
    quint64 shownEntry() const
    {
        if (router().topLevel()) {
            return router().topLevel()->id;
        }
        const QList<RouterEntry>& stack = router().branchStack(router().currentBranch());
        return stack.isEmpty() ? 0 : stack.last().id;
    }
    void open(const QString& location)
    {
        router().go(location);
        settle();
    }
    static bool dialogShown()
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<QDialog*>(widget) && widget->isVisible()) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> focusLeft;
};

TEST_F(NavigatingTaps, NoTappedWidgetOrPageItLeavesIsDeletedInsideTheTap)
{
    CloseWhatOpens closer;
    LocationWalk walk;
    int navigations = 0;
    int droppedPages = 0;
    while (const std::optional<QString> next = walk.next()) {
        const QString location = *next;
        open(location);
        const QString shownAt = router().location();
        for (int index = 0;; ++index) {
            QWidget* page = shownPage();
            ASSERT_NE(page, nullptr) << location.toStdString();
            const QList<QWidget*> widgets = tappable(page);
            if (index >= widgets.size()) {
                break;
            }
            const quint64 entry = shownEntry();
            QPointer<QWidget> tapped(widgets.at(index));
            QPointer<QWidget> leftPage(page);
            const std::string what = location.toStdString() + " › " + describe(tapped).toStdString();
            bool navigated = false;
            // A tap under a dialog's barrier is the walk's, no user's: where the focus then goes is
            // not asked.
            const bool underDialog = dialogShown();
            const QMetaObject::Connection watch =
                QObject::connect(&router(), &AppRouter::changed, [&navigated] { navigated = true; });
            tap(tapped);
            QObject::disconnect(watch);
            // The release has returned; the loop has not turned yet.
            EXPECT_FALSE(tapped.isNull()) << what << ": deleted inside its own tap";
            EXPECT_FALSE(leftPage.isNull()) << what << ": its page was deleted inside the tap";
            const bool dropped = navigated && !isLive(entry);
            const QString reached = router().location();
            closeOpenDialogs();
            settle();
            if (dropped) {
                ++droppedPages;
                EXPECT_TRUE(leftPage.isNull()) << what << ": the page it left outlived the loop's turn";
            }
            if (navigated) {
                ++navigations;
                walk.reached(reached);
                // The screen the tap led to has the focus, wherever the tap left it.
                QWidget* now = shownPage();
                QWidget* focus = now ? now->window()->focusWidget() : nullptr;
                if (now && !underDialog && router().location() == reached
                    && !(focus && (focus == now || now->isAncestorOf(focus))) && !dialogShown()) {
                    focusLeft.push_back(what + " › " + reached.toStdString());
                }
            }
            if (navigated || router().location() != shownAt || leftPage.isNull()) {
                open(location);
            }
        }
    }
    RecordProperty("locations", walk.opened());
    RecordProperty("navigating_taps", navigations);
    RecordProperty("pages_dropped", droppedPages);
    // The walk reached the rows that lead elsewhere, some of them out of their own page.
    EXPECT_GT(navigations, 20);
    EXPECT_GT(droppedPages, 5);
    std::string left;
    for (const std::string& one : focusLeft) {
        left += one + "\n";
    }
    EXPECT_EQ(left, "") << "the screens a tap led to without the focus";
}

}  // namespace
}  // namespace tolvane::test
