/*
 * Sets up a flat icon button whose click opens an information box on the enclosing window.
 */
#include "core/neighbours/notifications/notification_bell.h"

#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/dialogs/app_dialog.h"

namespace tolvane {

NotificationBell::NotificationBell(QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("top_bar_notifications"));
    setAutoRaise(true);
    setFont(iconFont(kIconSize));
    // This is an icon name for the icon font, not readable text, so the translated label goes to
    // the tooltip and the accessible name.
    setText(QStringLiteral("mail_outline"));
    const QString label = tolvane::tr(QStringLiteral("notification.open"), QStringLiteral("Notifications"));
    setToolTip(label);
    setAccessibleName(label);
    connect(this, &QToolButton::clicked, this, [this] {
        // The texts are looked up at each click, unlike the label, which is fixed at construction.
        AppDialog::openInfo(window(), tolvane::tr(QStringLiteral("notification.open"), QStringLiteral("Notifications")),
                            tolvane::tr(QStringLiteral("notification.unavailable"),
                                        QStringLiteral("此版本暂不提供通知收件箱。")));
    });
}

}  // namespace tolvane
