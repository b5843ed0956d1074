// The LAN page opened from the settings page's row, in the window sizes a user meets: when its
// header panels take more than the header's cap, the header ends between cards and lines, never
// through a card that would fit whole nor through a line of text.

#include "routed_app.h"

#include "features/lan_share/presentation/peers/lan_peers_layout.h"

#include "core/settings_rows/settings_tile.h"
#include "core/window/main_window_options.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>
#include <QScrollArea>

namespace tolvane::test {
namespace {

// Where the header ends: between cards and lines, never through a card that would fit under
// `cap` or through a line of text.
void expectHeaderEndsClean(QScrollArea* header, double cap)
{
    QWidget* panels = header->widget();
    const int end = header->height();
    for (QWidget* part : panels->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(panels)) {
            continue;
        }
        const bool box = qobject_cast<TintedBox*>(part) != nullptr;
        const bool line = qobject_cast<QLabel*>(part) != nullptr || qobject_cast<ElidedLabel*>(part) != nullptr;
        if (!(line || (box && part->height() <= cap))) {
            continue;
        }
        const QRect area(part->mapTo(panels, QPoint(0, 0)), part->size());
        EXPECT_FALSE(area.top() < end && end <= area.bottom())
            << part->metaObject()->className() << " " << part->objectName().toStdString() << " at " << area.top()
            << ".." << area.bottom() << " is cut at " << end;
    }
}

using LanHeaderFromSettings = RoutedApp;

TEST_F(LanHeaderFromSettings, TheHeaderEndsBetweenCardsAtEveryWindowSize)
{
    for (const QSize size : {QSize(1440, 900), QSize(1100, 850), QSize(1000, 850), MainWindowOptions::kMinimumSize}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        resizeWindow(size);
        clickSidebar("/settings");
        settle();
        auto* row = onShownPage<SettingsTile>("network_lan_nodes");
        ASSERT_NE(row, nullptr);
        tap(row);
        settle();
        ASSERT_EQ(router().location(), QStringLiteral("/settings/lan"));
        auto* header = onShownPage<QScrollArea>("lan_peers_header");
        ASSERT_NE(header, nullptr);
        QWidget* panels = header->widget();
        QWidget* page = header->parentWidget();
        const int width = header->viewport()->width();
        const int wanted = panels->hasHeightForWidth() ? panels->heightForWidth(width) : panels->sizeHint().height();
        const double cap = lanPeerHeaderMaxHeight(page->height() - header->y());
        if (wanted <= header->height()) {
            continue;
        }
        expectHeaderEndsClean(header, cap);
    }
}

}  // namespace
}  // namespace tolvane::test
