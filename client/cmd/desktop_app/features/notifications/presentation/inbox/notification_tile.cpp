/*
 * Builds one notification row and runs its actions. The constructor resolves the primary action
 * once from the stored notification, lays out the icon, the texts and both forms of the actions,
 * then lets the width pick a form. Buttons and menu entries share the same handlers, and a left
 * click on the row runs the primary one. Writes go through the list notifier, and the tile never
 * edits its own copy. The tile may be destroyed while a handler waits, so after an await the
 * handlers touch members only behind a check.
 */
#include "features/notifications/presentation/inbox/notification_tile.h"

#include "features/notifications/presentation/inbox/notification_actions.h"
#include "features/notifications/presentation/inbox/notification_detail_dialog.h"
#include "features/notifications/state/notification_providers.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/layout/width_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace npb = brivanta::facade::notification;

namespace {

constexpr double kLevelFill = 0.12;
constexpr int kLevelIcon = 22;

// Returns a function of the theme instead of a finished colour, so the colour is worked out from
// whichever theme it is called with. The level is captured by value because the function outlives
// this call. Levels other than error and warning take the primary colour.
ColorFn levelColor(npb::NotificationLevel level)
{
    return [level](const ThemeData& t) {
        if (level == npb::NOTIFICATION_LEVEL_ERROR)
            return statusVisualOf(t).error;
        if (level == npb::NOTIFICATION_LEVEL_WARNING)
            return statusVisualOf(t).warning;
        return t.colorScheme.primary;
    };
}

QWidget* levelIcon(npb::NotificationLevel level)
{
    const ColorFn color = levelColor(level);
    // The radius is half the fixed side, 40 / 2 = 20, which turns the square box into a circle.
    // Size and radius must change together, so both come from kLevelCircle. The fill is the icon's
    // own colour at 0.12 opacity.
    auto* circle = new TintedBox([color](const ThemeData& t) {
        return TintedBox::Look{withAlpha(color(t), kLevelFill), {}, NotificationTile::kLevelCircle / 2.0};
    });
    circle->setFixedSize(NotificationTile::kLevelCircle, NotificationTile::kLevelCircle);
    auto* inside = rowLayout(circle, {0, 0, 0, 0});
    const QString glyph = level == npb::NOTIFICATION_LEVEL_ERROR ? QStringLiteral("error_outline")
        : level == npb::NOTIFICATION_LEVEL_WARNING               ? QStringLiteral("warning_amber")
                                                                 : QStringLiteral("info_outline");
    inside->addWidget(glyphLabel(glyph, kLevelIcon, color), 0, Qt::AlignCenter);
    return circle;
}

} // namespace

// The notification is moved into the member first, and primary_ is resolved from that member, not
// from the emptied parameter. This relies on notification_ being declared before primary_ in the
// class.
NotificationTile::NotificationTile(npb::Notification notification, ProviderContainer& scope, Navigate navigate,
    QWidget* parent)
    : QWidget(parent)
    , notification_(std::move(notification))
    , scope_(scope)
    , navigate_(std::move(navigate))
    , primary_(resolvePrimaryAction(notification_))
{
    setObjectName(QStringLiteral("notification_tile_") + QString::fromStdString(notification_.notification_id()));
    if (hasPrimaryAction())
        setCursor(Qt::PointingHandCursor);
    row_ = rowLayout(this, {16, 10, 8, 10}, 12);
    row_->addWidget(levelIcon(notification_.level()), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    // The weight is chosen once here, 700 for unread and 500 for read, so a tile shows a changed
    // read state only when it is built again from a newer notification.
    const int titleWeight = notification_.is_read() ? 500 : 700;
    texts->addWidget(themedElidedLabel(QString::fromStdString(notification_.title()), 1,
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, titleWeight), QStringLiteral("notification_tile_title")));
    texts->addWidget(themedElidedLabel(QString::fromStdString(notification_.content()), 2,
        styleLook(&TextTheme::bodyMedium, onSurface())));
    texts->addWidget(themedLabel(formatNotificationTime(notification_, clock().nowUtc().toLocalTime()),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row_->addLayout(texts, 1);
    // Must run before the width form below is set up, because showButtons dereferences buttons_
    // and menuBox_, which are created here. It also needs row_ to exist already.
    buildTrailing();
    auto* form = new WidthForm(this, {kButtonsFromWidth});
    // There is one threshold, so two forms are possible: 1 shows the buttons and any other value
    // the menu.
    form->follow(this, [this](int taken) { showButtons(taken == 1); });
}

bool NotificationTile::hasPrimaryAction() const
{
    return primary_ != npb::NOTIFICATION_ACTION_NONE;
}

// Builds both forms from the same data, so an action added to one has to be added to the other. An
// entry already read gets no mark-read action in either form, while open stays in place but
// disabled when there is no primary action.
void NotificationTile::buildTrailing()
{
    const QString primaryGlyph = notificationActionGlyph(primary_);
    const QString primaryText = notificationActionTooltip(primary_);
    buttons_ = new QWidget;
    auto* line = rowLayout(buttons_, {0, 0, 0, 0}, 0);
    if (!notification_.is_read()) {
        auto* read = appIconButton(IconButtonVariant::standard, QStringLiteral("mark_email_read"),
            tolvane::tr(QStringLiteral("notification.mark_read")), QStringLiteral("notification_mark_read"));
        connect(read, &QToolButton::clicked, this, [this] { markRead(); });
        line->addWidget(read);
    }
    auto* open = appIconButton(IconButtonVariant::standard, primaryGlyph, primaryText, QStringLiteral("notification_open"));
    open->setEnabled(hasPrimaryAction());
    connect(open, &QToolButton::clicked, this, [this] { launchGuarded(handlePrimaryAction()); });
    line->addWidget(open);
    auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete_outline"),
        tolvane::tr(QStringLiteral("common.delete")), QStringLiteral("notification_delete"));
    // The explicit this-> is needed because the local button variable named remove hides the
    // method of that name, here and in the menu entry below.
    connect(remove, &QToolButton::clicked, this, [this] { this->remove(); });
    line->addWidget(remove);
    row_->addWidget(buttons_, 0, Qt::AlignVCenter);

    more_ = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), tolvane::tr(QStringLiteral("common.more")),
        QStringLiteral("notification_more"));
    auto* menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("notification_menu"));
    if (!notification_.is_read())
        menu->addAction(tolvane::tr(QStringLiteral("notification.mark_read")), this, [this] { markRead(); })
            ->setData(QStringLiteral("mark_read"));
    // The data string is the role applyMenuIcons uses to find the glyph. A new entry without its
    // own case there would get the delete glyph.
    QAction* openEntry = menu->addAction(primaryText, this, [this] { launchGuarded(handlePrimaryAction()); });
    openEntry->setData(QStringLiteral("open"));
    openEntry->setEnabled(hasPrimaryAction());
    menu->addAction(tolvane::tr(QStringLiteral("common.delete")), this, [this] { this->remove(); })->setData(QStringLiteral("delete"));
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setMenu(menu);
    // The menu's glyphs take the theme in force each time it opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { applyMenuIcons(); });
    // Gives the entries their icons before the menu is first opened. It has to follow setMenu,
    // since the entries are reached through more_->menu().
    applyMenuIcons();
    menuBox_ = new QWidget;
    rowLayout(menuBox_, {0, 0, 0, 0}, 0)->addWidget(more_);
    row_->addWidget(menuBox_, 0, Qt::AlignVCenter);
}

void NotificationTile::applyMenuIcons()
{
    const QColor colour = themeOf(this).colorScheme.onSurface;
    const QString primaryGlyph = notificationActionGlyph(primary_);
    for (QAction* entry : more_->menu()->actions()) {
        const QString role = entry->data().toString();
        const QString glyph = role == QLatin1String("mark_read") ? QStringLiteral("mark_email_read")
            : role == QLatin1String("open")                      ? primaryGlyph
                                                                 : QStringLiteral("delete_outline");
        entry->setIcon(glyphPixmap(glyph, 18, colour));
    }
}

// Exactly one of the two forms is made visible. The flag is stored as well, so showsButtons()
// reports the chosen form even while the tile itself is hidden.
void NotificationTile::showButtons(bool buttons)
{
    showsButtons_ = buttons;
    buttons_->setVisible(buttons);
    menuBox_->setVisible(!buttons);
}

void NotificationTile::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The release position is checked so that pressing on the tile and dragging off it before
    // letting go cancels the tap.
    if (event->button() == Qt::LeftButton && hasPrimaryAction() && rect().contains(event->position().toPoint()))
        launchGuarded(handlePrimaryAction());
}

// Does not touch notification_: the notifier sends the write and then reloads the list. A failure
// ends in the guarded launch.
void NotificationTile::markRead()
{
    launchGuarded(scope_.read(notificationListProvider).markAsRead({notification_.notification_id()}));
}

void NotificationTile::remove()
{
    launchGuarded(scope_.read(notificationListProvider).deleteNotifications({notification_.notification_id()}));
}

// Marks an unread entry as read, then acts on the value of primary_. If marking throws, the switch
// is not reached. Callers check hasPrimaryAction() or disable their control first, since NONE has
// no case of its own and would fall into the default, the detail dialog.
QCoro::Task<void> NotificationTile::handlePrimaryAction()
{
    QPointer<NotificationTile> self(this);
    if (!notification_.is_read()) {
        // A failure here ends the action: the guarded launch logs it.
        auto marking = scope_.read(notificationListProvider).markAsRead({notification_.notification_id()});
        co_await marking;
    }
    // The tile may have been deleted while marking was awaited, and primary_, navigate_ and
    // notification_ would then be dangling.
    if (!self)
        co_return;
    switch (primary_) {
    case npb::NOTIFICATION_ACTION_OPEN_CLASSIFIER_REVIEW:
        navigate_(classifierReviewLocation(notificationReviewId(notification_)));
        break;
    case npb::NOTIFICATION_ACTION_OPEN_URL: {
        auto opening = openUrl();
        co_await opening;
        break;
    }
    case npb::NOTIFICATION_ACTION_OPEN_ROUTE:
        navigate_(QString::fromStdString(notification_.route()));
        break;
    default: {
        auto showing = showNotificationDetail();
        co_await showing;
        break;
    }
    }
}

QCoro::Task<void> NotificationTile::openUrl()
{
    // Copies the reference into the coroutine's frame, so the error message below can still be
    // shown when the tile was deleted while the link was opening. Reading scope_ after the await
    // would go through this.
    ProviderContainer& scope = scope_;
    // Only http and https open; anything else is refused by the opener.
    auto opening = FileUtilsService::instance().openUrl(QString::fromStdString(notification_.url()));
    if (co_await opening)
        co_return;
    scope.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("notification.open_link_failed")));
}

QCoro::Task<void> NotificationTile::showNotificationDetail()
{
    QPointer<NotificationTile> self(this);
    auto fetching = scope_.read(notificationListProvider).getDetail(notification_.notification_id());
    const std::optional<npb::Notification> detail = co_await fetching;
    if (!self)
        co_return;
    // The parent is the window, not the tile, so the dialog stays open if the tile is deleted.
    // When the service finds no detail, the tile's own copy is shown instead. A failed fetch
    // throws and opens no dialog.
    auto* dialog = new NotificationDetailDialog(window(), detail.value_or(notification_));
    // Nobody keeps the pointer, so the dialog has to delete itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace tolvane
