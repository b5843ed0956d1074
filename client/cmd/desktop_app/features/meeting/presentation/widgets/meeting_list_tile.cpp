/*
 * Draws one meeting as a clickable row and updates it in place. The constructor builds the labels
 * and the menu, and setMeeting() later changes the mark and the selection look only where they
 * differ. The subtitle, the tap and the delete action read meeting_ when they run, so they see its
 * newest values. The meetingChanged signal makes the subtitle read it again.
 */
#include "features/meeting/presentation/widgets/meeting_list_tile.h"

#include "features/meeting/domain/models/meeting_time_text.h"

#include "core/async/clock.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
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
    // Any status without a mark of its own gets the neutral open circle.
    default:
        return {QStringLiteral("radio_button_unchecked"), 18, [](const ThemeData& t) { return statusVisualOf(t).neutral; }};
    }
}

ColorFn tileFill(bool selected)
{
    return selected ? ColorFn([](const ThemeData& t) { return t.colorScheme.primaryContainer; })
                    : ColorFn([](const ThemeData&) { return QColor(Qt::transparent); });
}

// Weight 600 for the selected row; nullopt passes no weight and leaves that to the text style.
TextLookFn titleLook(bool selected)
{
    return styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, selected ? std::optional<int>(600) : std::nullopt);
}

} // namespace

MeetingListTile::MeetingListTile(const MeetingInfo& meeting, bool selected, Act onTap, Act onDelete, QWidget* parent)
    : TintedBox(tileFill(selected), 8, parent), meeting_(meeting), selected_(selected)
{
    setObjectName(QStringLiteral("meeting_list_tile_") + meeting.id);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(meeting.title);
    // Ties the subtitle's text to meetingChanged, so it is worked out again after each
    // setMeeting() that changes something.
    const Follow follow(this, &MeetingListTile::meetingChanged);
    auto* row = rowLayout(this, {10, 6, 4, 6}, 10);
    const StatusMark mark = statusMark(meeting.status);
    icon_ = glyphLabel(mark.glyph, mark.size, mark.color);
    // The marks are 14 or 18 px wide in size. Centred in a fixed 20 px they leave the titles of
    // all rows starting at the same x.
    icon_->setFixedWidth(20);
    icon_->setAlignment(Qt::AlignCenter);
    row->addWidget(icon_);

    auto* texts = columnLayout(2);
    title_ = themedElidedLabel(meeting.title, 1, titleLook(selected));
    texts->addWidget(title_);
    ElidedLabel* subtitle = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(subtitle, follow, [this] {
        const QString date = meetingDateText(meeting_.createdAt, clock().nowUtc().toLocalTime());
        // A duration of 0 shows the date alone, without a dangling separator.
        return meeting_.durationMs > 0 ? joinedParts({date, meeting_.formattedDuration()}, QStringLiteral(" · ")) : date;
    });
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);

    auto* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("common.more"), QStringLiteral("更多")), QStringLiteral("meeting_list_tile_menu_") + meeting.id);
    auto* menu = new QMenu(more);
    menu->addAction(tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")), this,
        [this, onDelete = std::move(onDelete)] { onDelete(meeting_); });
    more->setMenu(menu);
    more->setPopupMode(QToolButton::InstantPopup);
    // Hides the arrow Qt adds to a tool button that has a menu; the glyph already says it.
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    row->addWidget(more);

    connect(this, &TintedBox::clicked, this, [this, onTap = std::move(onTap)] { onTap(meeting_); });
}

void MeetingListTile::setMeeting(const MeetingInfo& meeting, bool selected)
{
    // The list hands every tile its meeting again when only the selection moved, so this return
    // spares the rows that stay the same.
    if (meeting == meeting_ && selected == selected_) {
        return;
    }
    // Only glyph and colour are replaced here; the size stays that of construction. A caller must
    // make a new tile when a meeting enters or leaves recording, which the list does through its
    // key.
    if (meeting.status != meeting_.status) {
        const StatusMark mark = statusMark(meeting.status);
        setLabelGlyph(icon_, mark.glyph, mark.color);
    }
    if (selected != selected_) {
        setFill(tileFill(selected));
        setThemedLook(title_, titleLook(selected));
    }
    // Stored after the comparisons above, which need the old values, and before the signal below,
    // whose subtitle text is built from meeting_.
    meeting_ = meeting;
    selected_ = selected;
    title_->setText(meeting.title);
    setAccessibleName(meeting.title);
    emit meetingChanged();
}

} // namespace tolvane
