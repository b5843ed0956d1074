#include "features/meeting/presentation/widgets/meeting_list_tile.h"

#include "features/meeting/domain/models/meeting_time_text.h"

#include "core/async/clock.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

struct StatusMark {
    QString glyph;
    double size;
    ColorFn color;
};

StatusMark statusMark(MeetingStatus status)
{
    switch (status) {
    case MeetingStatus::recording:
        return {QStringLiteral("fiber_manual_record"), 14, [](const ThemeData& t) { return statusVisualOf(t).error; }};
    case MeetingStatus::paused:
        return {QStringLiteral("pause_circle_filled"), 18, [](const ThemeData& t) { return statusVisualOf(t).warning; }};
    case MeetingStatus::completed:
        return {QStringLiteral("check_circle"), 18, [](const ThemeData& t) { return statusVisualOf(t).success; }};
    case MeetingStatus::finalized:
        return {QStringLiteral("verified"), 18, [](const ThemeData& t) { return statusVisualOf(t).info; }};
    default:
        return {QStringLiteral("radio_button_unchecked"), 18, [](const ThemeData& t) { return statusVisualOf(t).neutral; }};
    }
}

} // namespace

MeetingListTile::MeetingListTile(const MeetingInfo& meeting, bool selected, std::function<void()> onTap,
    std::function<void()> onDelete, QWidget* parent)
    : TintedBox(selected ? ColorFn([](const ThemeData& t) { return t.colorScheme.primaryContainer; })
                         : ColorFn([](const ThemeData&) { return QColor(Qt::transparent); }),
          8, parent)
{
    setObjectName(QStringLiteral("meeting_list_tile_") + meeting.id);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(meeting.title);
    auto* row = rowLayout(this, {10, 6, 4, 6}, 10);
    const StatusMark mark = statusMark(meeting.status);
    auto* icon = glyphLabel(mark.glyph, mark.size, mark.color);
    icon->setFixedWidth(20);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);

    auto* texts = columnLayout(2);
    texts->addWidget(themedElidedLabel(meeting.title, 1,
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, selected ? std::optional<int>(600) : std::nullopt)));
    QString subtitle = meetingDateText(meeting.createdAt, clock().nowUtc().toLocalTime());
    if (meeting.durationMs > 0)
        subtitle = joinedParts({subtitle, meeting.formattedDuration()}, QStringLiteral(" · "));
    texts->addWidget(themedElidedLabel(subtitle, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);

    auto* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("common.more"), QStringLiteral("更多")), QStringLiteral("meeting_list_tile_menu_") + meeting.id);
    auto* menu = new QMenu(more);
    menu->addAction(tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")), this, [onDelete] { onDelete(); });
    more->setMenu(menu);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    row->addWidget(more);

    connect(this, &TintedBox::clicked, this, [onTap] { onTap(); });
}

} // namespace tolvane
