/*
 * Builds a row of icon, title and two buttons and keeps no state of its own. Create opens a
 * dialog, while refresh goes to the notifier behind meetingListProvider, so the header gets no
 * result back to show.
 */
#include "features/meeting/presentation/widgets/meeting_list_header.h"

#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/presentation/widgets/meeting_create_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>

namespace tolvane {

// The header is made without a parent, so the caller has to put it in a layout or own it. Both
// click handlers hold scope by reference, so scope must outlive the header.
QWidget* meetingListHeader(ProviderContainer& scope, QWidget* dialogParent)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("meeting_list_header"));
    auto* row = rowLayout(header, {12, 8, 6, 4}, 6);
    row->addWidget(glyphLabel(QStringLiteral("mic"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    // Stretch 1 gives the title the spare width, which pushes both buttons to the far end of the
    // row.
    row->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("meeting.list_title"), QStringLiteral("会议记录")), 1,
                       styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)),
        1, Qt::AlignVCenter);
    auto* create = appIconButton(IconButtonVariant::standard, QStringLiteral("add"),
        tolvane::tr(QStringLiteral("meeting.new"), QStringLiteral("新建会议")), QStringLiteral("meeting_create_button"));
    // The dialog's parent is not owned here and may go before the header does. The QPointer is
    // null then, as it is for a null dialogParent, and a click does nothing.
    QPointer<QWidget> parent(dialogParent);
    QObject::connect(create, &QToolButton::clicked, header, [&scope, parent] {
        if (parent)
            MeetingCreateDialog::open(scope, parent);
    });
    row->addWidget(create);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("meeting.refresh_list"), QStringLiteral("刷新会议列表")), QStringLiteral("meeting_refresh_list_button"));
    QObject::connect(refresh, &QToolButton::clicked, header,
        [&scope] { launchGuarded(scope.read(meetingListProvider).refresh()); });
    row->addWidget(refresh);
    return header;
}

} // namespace tolvane
