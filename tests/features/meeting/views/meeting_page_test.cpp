// The meeting page by width over the sample meetings: the side list beside the detail on a wide
// window, the list alone or the detail with a drawer on a compact one; the summary panel always
// shown for an ended meeting; and screenshots of both layouts for review.

#include "tests/features/meeting/views/meeting_view_fixture.h"

#include "features/meeting/presentation/pages/meeting_page.h"
#include "features/meeting/state/meeting_ui_notifier.h"
#include "features/meeting/presentation/widgets/meeting_summary_panel.h"
#include "features/meeting/presentation/widgets/utterance_list_view.h"
#include "features/meeting/presentation/widgets/utterance_tile.h"

#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"

#include <QCoreApplication>
#include <QToolButton>

namespace tolvane::test {
namespace {

class MeetingPageTest : public MeetingViewTest {
protected:
    void place(QSize size)
    {
        placed = std::make_unique<ThemedPlacement>(page = new MeetingPage(scope),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        resize(size);
    }
    void resize(QSize size)
    {
        placed->view()->window()->resize(size);
        QCoreApplication::processEvents();
        ASSERT_TRUE(pumpUntil([&] { return page->width() == size.width(); }));
    }
    QWidget* find(const char* name) { return page->findChild<QWidget*>(QString::fromLatin1(name)); }
    bool shown(const char* name)
    {
        QWidget* widget = find(name);
        return widget && widget->isVisibleTo(page);
    }
    void shoot(const QString& name)
    {
        ASSERT_TRUE(pumpUntil([&] { return true; }, std::chrono::milliseconds(50)) || true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(placed->frame().save(QStringLiteral("/tmp/meeting-%1.png").arg(name)));
    }

    std::unique_ptr<ThemedPlacement> placed;
    MeetingPage* page = nullptr;
};

TEST_F(MeetingPageTest, WideWindowShowsTheListBesideTheSelectedMeeting)
{
    place({1280, 820});
    loadList();
    EXPECT_TRUE(shown("meeting_side_list"));
    EXPECT_TRUE(shown("meeting_empty_state"));

    select(QStringLiteral("meeting-1"));
    ASSERT_TRUE(page->detail());
    EXPECT_EQ(page->detail()->findChild<ElidedLabel*>(QStringLiteral("meeting_detail_title"))->text(), QStringLiteral("产品周会"));
    // A finalized meeting always shows its summary panel and offers no summary toggle.
    EXPECT_TRUE(shown("summary_meeting-1"));
    EXPECT_FALSE(shown("meeting_toggle_summary_button"));
    auto* transcript = page->findChild<UtteranceListView*>();
    ASSERT_TRUE(pumpUntil([&] { return transcript->tiles().size() == 8; }));
    shoot(QStringLiteral("wide"));

    page->findChild<QToolButton*>(QStringLiteral("meeting_toggle_list_button"))->click();
    EXPECT_FALSE(shown("meeting_side_list"));
    EXPECT_EQ(page->findChild<QToolButton*>(QStringLiteral("meeting_toggle_list_button"))->toolTip(), QStringLiteral("显示列表"));

    // A meeting still open shows the toggle; a selection the list lacks reads "会议" as created.
    select(QStringLiteral("meeting-3"));
    EXPECT_TRUE(shown("meeting_toggle_summary_button"));
    EXPECT_FALSE(shown("summary_meeting-3"));
    select(QStringLiteral("gone"));
    EXPECT_EQ(page->detail()->findChild<ElidedLabel*>(QStringLiteral("meeting_detail_title"))->text(), QStringLiteral("会议"));
    EXPECT_EQ(page->detail()->meetingStatusValue(), 1);
}

TEST_F(MeetingPageTest, CompactWindowShowsTheListAloneThenTheDetailWithADrawer)
{
    place({480, 820});
    loadList();
    EXPECT_TRUE(page->isCompact());
    EXPECT_FALSE(shown("meeting_side_list"));
    EXPECT_TRUE(shown("meeting_compact_list"));
    shoot(QStringLiteral("compact-list"));

    select(QStringLiteral("meeting-2"));
    EXPECT_FALSE(shown("meeting_compact_list"));
    auto* transcript = page->findChild<UtteranceListView*>();
    ASSERT_TRUE(pumpUntil([&] { return transcript->tiles().size() == 6; }));
    shoot(QStringLiteral("compact"));
    auto* listButton = page->findChild<QToolButton*>(QStringLiteral("meeting_toggle_list_button"));
    EXPECT_EQ(listButton->toolTip(), QStringLiteral("打开会议列表"));
    listButton->click();
    EXPECT_TRUE(page->drawerOpen());
    select(QStringLiteral("meeting-1"));
    EXPECT_FALSE(page->drawerOpen());
}

} // namespace
} // namespace tolvane::test
