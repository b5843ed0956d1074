/*
 * Arranges the meeting list and the selected meeting by window width, selection and the list
 * toggle. The list is built three times, for the side, the compact view and the drawer, and
 * relayout switches what is visible instead of moving widgets. Both subscriptions, each resize and
 * the constructor end in relayout, which reads the providers afresh. The detail view is made on
 * the first selection and then reused, while the drawer and its scrim float over the page outside
 * its layout and are placed by hand.
 */
#include "features/meeting/presentation/pages/meeting_page.h"

#include "features/meeting/presentation/pages/meeting_detail_view.h"
#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/state/meeting_ui_notifier.h"
#include "features/meeting/presentation/widgets/meeting_create_dialog.h"
#include "features/meeting/presentation/widgets/meeting_list_header.h"
#include "features/meeting/presentation/widgets/meeting_list_panel.h"
#include "features/meeting/presentation/widgets/recording_safety_banner.h"

#include "features/auth/presentation/prompts/auth_required_widget.h"

#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/focus/layer_focus_hold.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Each call builds new widgets, because a widget can sit in only one parent. The columns have the
// scope in common, and dialogParent goes to the header alone.
QWidget* listColumn(ProviderContainer& scope, QWidget* dialogParent)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 0);
    column->addWidget(meetingListHeader(scope, dialogParent));
    column->addWidget(new MeetingListPanel(scope), 1);
    return box;
}

QFrame* verticalLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Closes the drawer on a click beside it.
class DrawerScrim : public TintedBox {
public:
    explicit DrawerScrim(MeetingPage* page)
        : TintedBox([](const ThemeData& t) {
              // Changes a copy of the theme's colour; at 32 per cent opacity the page still shows
              // through.
              QColor scrim = t.colorScheme.scrim;
              scrim.setAlphaF(0.32);
              return scrim;
          }, 0, page)
    {
        connect(this, &TintedBox::clicked, page, [page] { page->closeDrawer(); });
    }
};

} // namespace

MeetingPage::MeetingPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("meeting_page"));
    fillWithThemeSurface(this);
    auto* root = columnLayout(this, {0, 0, 0, 0});

    auto* body = new QWidget;
    auto* row = rowLayout(body, {0, 0, 0, 0}, 0);
    side_ = listColumn(scope_, this);
    side_->setObjectName(QStringLiteral("meeting_side_list"));
    row->addWidget(side_);
    sideDivider_ = verticalLine();
    row->addWidget(sideDivider_);

    auto* mainBox = new QWidget;
    // Shows one child at a time. The compact list and the empty state are in it from the start,
    // and relayout adds the detail view later.
    main_ = new QStackedLayout(mainBox);
    compactList_ = listColumn(scope_, this);
    compactList_->setObjectName(QStringLiteral("meeting_compact_list"));
    main_->addWidget(compactList_);
    empty_ = new QWidget;
    empty_->setObjectName(QStringLiteral("meeting_empty_state"));
    {
        auto* column = new QVBoxLayout(empty_);
        column->setAlignment(Qt::AlignCenter);
        auto* inner = new QWidget;
        inner->setMaximumWidth(420);
        auto* innerColumn = columnLayout(inner, 12);
        innerColumn->addWidget(glyphLabel(QStringLiteral("mic_none"), 64, onSurfaceVariant()), 0, Qt::AlignHCenter);
        auto* hint = themedElidedLabel(tolvane::tr(QStringLiteral("meeting.select_hint"), QStringLiteral("选择一个会议或创建新会议")), 2,
            styleLook(&TextTheme::bodyLarge, onSurfaceVariant()));
        hint->setAlignment(Qt::AlignCenter);
        innerColumn->addWidget(hint);
        auto* create = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("meeting.new"), QStringLiteral("新建会议")),
            QStringLiteral("meeting_create_empty_button"));
        setButtonIcon(create, AppIcon::add);
        connect(create, &QPushButton::clicked, this, [this] { MeetingCreateDialog::open(scope_, this); });
        innerColumn->addWidget(create, 0, Qt::AlignHCenter);
        column->addWidget(inner);
    }
    main_->addWidget(empty_);
    row->addWidget(mainBox, 1);

    root->setSpacing(0);
    root->addWidget(new RecordingSafetyBanner(scope_));
    // Only body is wrapped by the sign-in prompt; the banner above it stays outside.
    root->addWidget(new AuthRequiredWidget(tolvane::tr(QStringLiteral("meeting.list_title"), QStringLiteral("会议记录")), body, scope_));

    // The scrim and the drawer are children of the page but in no layout, so nothing sizes them
    // except placeDrawer.
    scrim_ = new DrawerScrim(this);
    scrim_->hide();
    drawer_ = new TintedBox([](const ThemeData& t) { return t.colorScheme.surface; }, 0, this);
    drawer_->setObjectName(QStringLiteral("meeting_list_drawer"));
    {
        auto* column = columnLayout(drawer_, {0, 0, 0, 0});
        column->addWidget(listColumn(scope_, this));
    }
    drawer_->hide();
    // Over its scrim the drawer holds the keyboard as a dialog does, and Escape closes it.
    new LayerFocusHold(drawer_);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), drawer_);
    // The default context would answer Escape anywhere in the window; this one does so only while
    // the focus is in the drawer or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { closeDrawer(); });

    selectionWatch_ = scope_.listen(selectedMeetingIdProvider, this, [this] {
        // Picking a row in the drawer changes the selection, so closing here uncovers the chosen
        // meeting.
        closeDrawer();
        relayout();
    });
    uiWatch_ = scope_.listen(meetingUIProvider, this, [this] { relayout(); });
    relayout();
}

bool MeetingPage::drawerOpen() const
{
    // Also false while the page itself is hidden, since isVisible needs the parents to be visible
    // too.
    return drawer_->isVisible();
}

void MeetingPage::openDrawer()
{
    // Placed before it is shown, so it appears at the right size. The scrim is raised first and
    // the drawer after it, which leaves the drawer on top and able to take clicks.
    placeDrawer();
    scrim_->show();
    scrim_->raise();
    drawer_->show();
    drawer_->raise();
}

void MeetingPage::closeDrawer()
{
    scrim_->hide();
    drawer_->hide();
}

void MeetingPage::placeDrawer()
{
    scrim_->setGeometry(rect());
    // At most 320 px, and on narrow pages 85 per cent of the width, so a strip of scrim is left to
    // click: a page 350 px wide gets a drawer of 297.
    drawer_->setGeometry(0, 0, std::min(320, static_cast<int>(width() * 0.85)), height());
}

void MeetingPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A width of 599 is compact and 600 is wide.
    const bool compact = event->size().width() < kCompactWidth;
    if (compact != compact_) {
        compact_ = compact;
        // On a wide page the list button toggles the side list instead, so an open drawer must not
        // be carried over. A change to compact needs no closing.
        if (!compact_)
            closeDrawer();
    }
    placeDrawer();
    relayout();
}

void MeetingPage::relayout()
{
    const std::optional<QString> selected = scope_.read(selectedMeetingIdProvider).state();
    const MeetingUIState& ui = scope_.read(meetingUIProvider).state();
    // A compact page hides the side list without touching showList, so the user's choice is back
    // when the window widens.
    const bool showSide = ui.showList && !compact_;
    side_->setVisible(showSide);
    sideDivider_->setVisible(showSide);
    // About a quarter of the page within fixed limits: a width of 800 gives 208, raised to 240;
    // 1000 gives 260; 1400 gives 364, cut to 320.
    side_->setFixedWidth(std::clamp(static_cast<int>(width() * 0.26), 240, 320));

    // One detail, made for the first meeting chosen and given each one after.
    if (selected && !detail_) {
        // Made without a parent; adding it to the stack gives it one, which then owns it.
        detail_ = new MeetingDetailView(scope_, *selected);
        connect(detail_, &MeetingDetailView::openDrawerRequested, this, [this] { openDrawer(); });
        main_->addWidget(detail_);
    } else if (selected) {
        // Reached on every relayout, even a plain resize; setMeeting returns at once for an
        // unchanged id.
        detail_->setMeeting(*selected);
    } else if (detail_) {
        // The view itself is kept for the next selection.
        detail_->leaveMeeting();
    }
    if (selected) {
        detail_->setCompact(compact_);
        main_->setCurrentWidget(detail_);
    } else {
        main_->setCurrentWidget(compact_ ? compactList_ : empty_);
    }
}

// The factory holds scope by reference, so the container must outlive the registration.
void registerMeetingScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("MeetingPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new MeetingPage(scope); });
}

} // namespace tolvane
