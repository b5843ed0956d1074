/*
 * Builds the empty view of a panel and gathers bursts of changes into one rebuild. A call to
 * schedule() marks a rebuild as pending and runNow() clears the mark; the timer and the show
 * handler check it before they run anything.
 */
#include "features/task_monitor/presentation/screens/task_panel_parts.h"

#include "core/i18n/tr.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/out_of_sight.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

QWidget* taskPanelEmptyView(const QString& key, const QString& glyph, const QString& titleKey, const QString& hintKey)
{
    auto* view = new QWidget;
    view->setObjectName(key);
    auto* layout = new QVBoxLayout(view);
    layout->addStretch(1);
    layout->addWidget(glyphLabel(glyph, 64, onSurfaceVariant()), 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto* title = themedLabel(tolvane::tr(titleKey), styleLook(&TextTheme::titleMedium, onSurface()));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // With no hint key both the gap and the label are left out, so the glyph and title stay
    // centred.
    if (!hintKey.isEmpty()) {
        layout->addSpacing(8);
        auto* hint = themedLabel(tolvane::tr(hintKey), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        hint->setAlignment(Qt::AlignCenter);
        layout->addWidget(hint);
    }
    layout->addStretch(1);
    return view;
}

TaskPanelRebuilds::TaskPanelRebuilds(QWidget* owner, std::function<void()> rebuild)
    : owner_(owner), rebuild_(std::move(rebuild))
{
}

// Three calls in one event-loop turn start one timer and give one rebuild. The callbacks hold a
// plain `this`, so this object must live as long as `owner_`.
void TaskPanelRebuilds::schedule()
{
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, owner_, [this] {
        // runNow() may have done the work since the timer was set.
        if (!pending_)
            return;
        // A panel on a page out of sight takes the changes when it comes into view: the demo's
        // transfers alone rebuilt the hidden lists several times a second.
        if (isOutOfSight(owner_)) {
            // `pending_` stays true during the wait, so further calls to schedule() add no second
            // timer or handler.
            onNextShow(owner_, [this] {
                if (pending_)
                    runNow();
            });
            return;
        }
        runNow();
    });
}

void TaskPanelRebuilds::runNow()
{
    // Cleared before the rebuild, so a change reported while it runs can schedule another one.
    pending_ = false;
    rebuild_();
}

} // namespace tolvane
