#include "features/notifications/presentation/inbox/notification_detail_dialog.h"

#include "features/notifications/presentation/inbox/notification_actions.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/fitting_scroll_area.h"
#include "core/widgets/themed_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* detailBody(const brivanta::facade::notification::Notification& notification)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QLabel* content = themedLabel(QString::fromStdString(notification.content()),
        styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("notification_detail_content"));
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(content);
    const auto rows = notificationPayloadRows(notification);
    if (rows.isEmpty())
        return body;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int line = 0;
    for (const auto& [label, value] : rows) {
        QLabel* name = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        name->setFixedWidth(NotificationDetailDialog::kLabelColumnWidth);
        QLabel* shown = themedLabel(value, styleLook(&TextTheme::bodyMedium, onSurface()),
            QStringLiteral("notification_detail_value"));
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        grid->addWidget(name, line, 0, Qt::AlignTop);
        grid->addWidget(shown, line, 1);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    return body;
}

ResponsiveDialogSettings frameFor(const brivanta::facade::notification::Notification& notification)
{
    ResponsiveDialogSettings frame;
    frame.title = new DialogTitle(QString::fromStdString(notification.title()));
    frame.content = new FittingScrollArea(detailBody(notification));
    frame.actions = {appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close")),
        QStringLiteral("notification_detail_close"))};
    frame.semanticLabel = QString::fromStdString(notification.title());
    frame.barrierDismissible = true;
    return frame;
}

} // namespace

NotificationDetailDialog::NotificationDetailDialog(QWidget* parent,
    const brivanta::facade::notification::Notification& notification)
    : ResponsiveDialog(parent, frameFor(notification))
{
    setObjectName(QStringLiteral("notification_detail_dialog"));
    for (auto* button : findChildren<QPushButton*>(QStringLiteral("notification_detail_close")))
        connect(button, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
}

} // namespace tolvane
