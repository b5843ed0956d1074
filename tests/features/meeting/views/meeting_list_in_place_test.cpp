// The meeting list sets its rows in place over the sample meetings: a meeting chosen, another
// chosen, a meeting created and a refresh destroy no widget of the list; each sample meeting keeps
// its row, which marks whether it is the one chosen.

#include "tests/features/meeting/views/meeting_view_fixture.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include "features/meeting/presentation/widgets/meeting_list_panel.h"
#include "features/meeting/presentation/widgets/meeting_list_tile.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

namespace tolvane::test {
namespace {

// Puts one list panel on the fixture's scope and drives it through the providers it is built on.
// The test keeps a guarded pointer to the row of each sample meeting, then works through a table
// of changes to the selection and the list. After each change it lets events and deferred
// deletions run, counts the widgets destroyed, and compares the kept rows with the expected
// choice. The list has to be loaded before the rows are looked up.
class MeetingListInPlace : public MeetingViewTest {
protected:
    MeetingListInPlace()
        : placed(panel = new MeetingListPanel(scope), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor))
    {
        placed.view()->window()->resize(320, 720);
    }

    // Finds a row by the object name built from the meeting's id. A row hidden within the panel
    // counts as absent, so the result can be null although such a widget exists.
    MeetingListTile* tile(const QString& id) const
    {
        for (MeetingListTile* tile : panel->findChildren<MeetingListTile*>(QStringLiteral("meeting_list_tile_") + id)) {
            if (tile->isVisibleTo(panel)) {
                return tile;
            }
        }
        return nullptr;
    }
    // Each listed meeting's row, and whether it is marked chosen, in the list's order.
    QStringList shownRows()
    {
        QStringList rows;
        for (const MeetingInfo& meeting : scope.read(meetingListProvider).state().value()) {
            const MeetingListTile* row = tile(meeting.id);
            rows << (row == nullptr ? QStringLiteral("(none) ") : row->isSelected() ? QStringLiteral("[chosen] ") : QString()) + meeting.title;
        }
        return rows;
    }

    // Must stay declared before placed: the constructor assigns it inside placed's initializer,
    // and in the other order the default null would overwrite that pointer.
    MeetingListPanel* panel = nullptr;
    ThemedPlacement placed;
};

TEST_F(MeetingListInPlace, AChoiceACreateAndARefreshSetTheRowsInPlace)
{
    loadList();
    ASSERT_TRUE(pumpUntil([&] { return tile(QStringLiteral("meeting-1")) != nullptr; }));
    const QStringList samples{QStringLiteral("meeting-1"), QStringLiteral("meeting-2"), QStringLiteral("meeting-3")};
    // QPointer turns null when its widget is destroyed, so a row replaced by a new one for the
    // same meeting is told apart from a row that was kept.
    QList<QPointer<MeetingListTile>> kept;
    for (const QString& id : samples) {
        kept << tile(id);
        ASSERT_FALSE(kept.last().isNull()) << id.toStdString();
    }
    MeetingListNotifier& list = scope.read(meetingListProvider);
    const struct {
        const char* what;
        std::function<void()> change;
        QString chosen;
    } steps[] = {
        {"a meeting chosen by a tap", [&] { tile(QStringLiteral("meeting-1"))->clicked(); }, QStringLiteral("meeting-1")},
        {"another chosen", [&] { scope.read(selectedMeetingIdProvider).setState(QStringLiteral("meeting-3")); }, QStringLiteral("meeting-3")},
        {"a meeting created",
            [&] { EXPECT_TRUE(::tolvane::testing::waitForTask(list.createMeeting(QStringLiteral("Design review"), QString()))); },
            QStringLiteral("meeting-3")},
        {"a refresh",
            [&] { ::tolvane::testing::waitForTask(list.refresh()); },
            QStringLiteral("meeting-3")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Made before the change, so that it covers the widgets destroyed from here on in this
        // step.
        const WidgetChurn churn(panel);
        step.change();
        QCoreApplication::processEvents();
        // processEvents does not by itself run deletions posted with deleteLater at this loop
        // level; without this line such widgets would still be alive when counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.destroyed(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(churn.madeAndGone(), 0);
        for (int index = 0; index < samples.size(); ++index) {
            ASSERT_FALSE(kept.at(index).isNull()) << samples.at(index).toStdString() << "'s row was made anew";
            EXPECT_EQ(kept.at(index)->isSelected(), samples.at(index) == step.chosen) << samples.at(index).toStdString();
        }
        EXPECT_FALSE(shownRows().join(QLatin1Char('\n')).contains(QStringLiteral("(none)"))) << shownRows().join(QLatin1Char('\n')).toStdString();
    }
    // Matches a whole entry, not a part of one. It therefore also shows that the new meeting is
    // not marked chosen, as its entry would then read "[chosen] Design review".
    EXPECT_TRUE(shownRows().contains(QStringLiteral("Design review"))) << shownRows().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tolvane::test
