// Every widget a user can tap on every routed page, tapped with a real press and release: none is
// deleted inside its own click, and a tap that leads elsewhere keeps the page it came from until
// the click has returned; a page the router dropped then goes once the loop turns. The routes are
// the ones the app registers, each opened in turn, and every location a tap leads to is opened in
// its turn too (the tools behind a route's parameter are found that way).

#include "routed_app.h"

#include "core/router/route_table.h"
#include "core/widgets/cards/tappable_card.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QSet>

#include <deque>

namespace tolvane::test {
namespace {

// A location for each route: path parameters get a sample value.
std::deque<QString> registeredLocations()
{
    std::deque<QString> locations;
    for (const RouteDefinition& route : appRoutes()) {
        QStringList segments = route.pattern.split(QLatin1Char('/'));
        for (QString& segment : segments) {
            if (segment.startsWith(QLatin1Char(':'))) {
                segment = QStringLiteral("sample");
            }
        }
        locations.push_back(segments.join(QLatin1Char('/')));
    }
    return locations;
}

// What a user can tap on `page`, top to bottom: buttons and the rows and cards that say so with
// the pointing hand.
QList<QWidget*> tappable(QWidget* page)
{
    QList<QWidget*> found;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled()) {
            continue;
        }
        const bool pointing = widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<TappableCard*>(widget) || pointing) {
            found.append(widget);
        }
    }
    return found;
}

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
};

TEST_F(NavigatingTaps, NoTappedWidgetOrPageItLeavesIsDeletedInsideTheTap)
{
    CloseWhatOpens closer;
    std::deque<QString> pending = registeredLocations();
    QSet<QString> opened;
    int navigations = 0;
    int droppedPages = 0;
    // A bound on the locations taps lead to, should one carry a value that changes on every tap.
    constexpr int kMostLocations = 150;
    while (!pending.empty() && opened.size() < kMostLocations) {
        const QString location = pending.front();
        pending.pop_front();
        if (opened.contains(location)) {
            continue;
        }
        opened.insert(location);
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
                if (!opened.contains(reached)) {
                    pending.push_back(reached);
                }
            }
            if (navigated || router().location() != shownAt || leftPage.isNull()) {
                open(location);
            }
        }
    }
    RecordProperty("locations", int(opened.size()));
    RecordProperty("navigating_taps", navigations);
    RecordProperty("pages_dropped", droppedPages);
    // The walk reached the rows that lead elsewhere, some of them out of their own page.
    EXPECT_GT(navigations, 20);
    EXPECT_GT(droppedPages, 5);
}

}  // namespace
}  // namespace tolvane::test
