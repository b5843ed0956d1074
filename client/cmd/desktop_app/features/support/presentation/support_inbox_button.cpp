/*
 * Keeps a badge and a label in step with the unread total held by supportInboxProvider. Timers,
 * clicks and sign-in all lead to refresh(), which asks the provider to load; showCount() then runs
 * through the subscription when its state changes.
 */
#include "features/support/presentation/support_inbox_button.h"

#include "core/widgets/feedback/count_badge.h"
#include "features/support/state/support_inbox_provider.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"

#include <QPointer>

namespace tolvane {

SupportInboxButton::SupportInboxButton(ProviderContainer& scope, std::chrono::milliseconds refreshInterval,
    std::function<void(const QString&)> navigate, QWidget* parent)
    : QToolButton(parent), scope_(scope), refreshInterval_(refreshInterval), badge_(new CountBadge(BadgePlacement::corner, this))
{
    setObjectName(QStringLiteral("top_bar_support_inbox"));
    setAutoRaise(true);
    setFont(iconFont(kIconSize));
    setText(QStringLiteral("support_agent"));
    connect(this, &QToolButton::clicked, this, [this, navigate = std::move(navigate)] {
        // Calling an empty std::function would throw, so a button without a navigate callback just
        // refreshes.
        if (navigate)
            navigate(supportRoute);
        // After the page has taken over the location; a button gone by then does nothing.
        firstFrame_ = clock().singleShot(0, this, [this] { refresh(); });
    });
    counts_ = scope_.listen(supportInboxProvider, this, [this] { showCount(); });
    signedIn_ = scope_.read(isLoggedInProvider);
    signIn_ = scope_.listen(isLoggedInProvider, this, [this] {
        const bool now = scope_.read(isLoggedInProvider);
        // Acts on a real change of sign-in alone, so a repeated notice with the same value neither
        // reloads nor clears.
        if (now == signedIn_)
            return;
        signedIn_ = now;
        if (now)
            refresh();
        else
            scope_.read(supportInboxProvider).clear();
    });
    firstFrame_ = clock().singleShot(0, this, [this] { refresh(); });
    periodic_ = clock().periodic(refreshInterval_.count(), this, [this] { refresh(); });
    showCount();
}

int SupportInboxButton::shownCount() const
{
    // isVisibleTo ignores whether the button itself is on screen, so a badge that isn't hidden
    // counts even before the window is shown.
    return badge_->isVisibleTo(this) ? badge_->count() : 0;
}

void SupportInboxButton::refresh()
{
    // The check captures the scope instead of the button and reads sign-in afresh whenever it is
    // called, so it doesn't depend on the button still existing.
    ProviderContainer* scope = &scope_;
    launchGuarded(scope_.read(supportInboxProvider).refresh([scope] { return scope->read(isLoggedInProvider); }));
}

void SupportInboxButton::showCount()
{
    const int total = scope_.read(supportInboxProvider).state().total();
    badge_->setCount(total);
    const QString label = total != 0
        ? tolvane::tr(QStringLiteral("support.inbox.open_unread"), {}, {{QStringLiteral("count"), QString::number(total)}})
        : tolvane::tr(QStringLiteral("support.inbox.open"));
    setToolTip(label);
    setAccessibleName(label);
}

} // namespace tolvane
