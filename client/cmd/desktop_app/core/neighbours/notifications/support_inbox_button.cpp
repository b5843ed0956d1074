/*
 * Sets up a flat icon button that passes the support route to the navigation callback when
 * clicked; the refresh interval is only stored.
 */
#include "core/neighbours/notifications/support_inbox_button.h"

#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"

namespace tolvane {

SupportInboxButton::SupportInboxButton(std::chrono::milliseconds refreshInterval,
                                       std::function<void(const QString&)> navigate, QWidget* parent)
    : QToolButton(parent), refreshInterval_(refreshInterval)
{
    setObjectName(QStringLiteral("top_bar_support_inbox"));
    setAutoRaise(true);
    setFont(iconFont(kIconSize));
    setText(QStringLiteral("support_agent"));
    const QString label = tolvane::tr(QStringLiteral("support.inbox.open"));
    setToolTip(label);
    setAccessibleName(label);
    // The callback is moved into the connection, which owns it from here on.
    connect(this, &QToolButton::clicked, this, [navigate = std::move(navigate)] {
        // Calling an empty std::function would throw, so a button without a callback does nothing.
        if (navigate) {
            navigate(supportRoute);
        }
    });
}

}  // namespace tolvane
