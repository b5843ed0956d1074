#include "features/notifications/presentation/inbox/notification_detail_dialog.h"

#include "features/notifications/presentation/inbox/notification_actions.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/themed_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A label and its value: side by side from 420 px, the label above the value below that.
class NotificationDetailRow : public QWidget {
public:
    NotificationDetailRow(const QString& label, const QString& value) : line_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        setObjectName(QStringLiteral("notification_detail_row"));
        line_->setContentsMargins(0, 0, 0, 0);
        line_->setSpacing(12);
        name_ = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        QLabel* shown = themedLabel(value, styleLook(&TextTheme::bodyMedium, onSurface()),
            QStringLiteral("notification_detail_value"));
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        line_->addWidget(name_, 0, Qt::AlignTop);
        line_->addWidget(shown, 1);
        arrange(NotificationDetailDialog::kStackedBelowWidth);
    }

    bool stacked() const { return line_->direction() == QBoxLayout::TopToBottom; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        arrange(width());
    }

private:
    void arrange(int width)
    {
        const bool stack = width < NotificationDetailDialog::kStackedBelowWidth;
        line_->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        name_->setMinimumWidth(stack ? 0 : NotificationDetailDialog::kLabelColumnWidth);
        name_->setMaximumWidth(stack ? QWIDGETSIZE_MAX : NotificationDetailDialog::kLabelColumnWidth);
    }

    QBoxLayout* line_;
    QLabel* name_ = nullptr;
};

QWidget* detailBody(const brivanta::facade::notification::Notification& notification)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 12);
    QLabel* content = themedLabel(QString::fromStdString(notification.content()),
        styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("notification_detail_content"));
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(content);
    const auto rows = notificationPayloadRows(notification);
    if (rows.isEmpty())
        return body;
    for (const auto& [label, value] : rows)
        column->addWidget(new NotificationDetailRow(label, value));
    return body;
}

ResponsiveDialogSettings detailFrameFor(const brivanta::facade::notification::Notification& notification)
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
    : ResponsiveDialog(parent, detailFrameFor(notification))
{
    setObjectName(QStringLiteral("notification_detail_dialog"));
    for (auto* button : findChildren<QPushButton*>(QStringLiteral("notification_detail_close")))
        connect(button, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
}

} // namespace tolvane
