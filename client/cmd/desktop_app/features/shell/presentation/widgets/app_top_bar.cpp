#include "features/shell/presentation/widgets/app_top_bar.h"

#include "core/client_update/presentation/client_update_button.h"
#include "features/notifications/presentation/bell/notification_bell.h"
#include "features/support/presentation/support_inbox_button.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/shell/presentation/models/navigation_item.h"
#include "features/shell/state/top_bar_credit_balance.h"
#include "features/shell/presentation/widgets/credit_balance_badge.h"
#include "features/shell/presentation/widgets/user_menu_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

namespace {
const QString kCreditsRoute = QStringLiteral("/settings/credits");
constexpr int kNarrowBelow = 360;
constexpr int kAppTopBarCompactBelow = 600;
constexpr int kSeparatorHeight = 20;
}  // namespace

TopBarLayout TopBarLayout::forWidth(int width)
{
    TopBarLayout layout;
    if (width < kNarrowBelow) {
        layout.horizontalPadding = 8;
        layout.gap = 8;
    } else if (width < kAppTopBarCompactBelow) {
        layout.horizontalPadding = 12;
        layout.gap = 12;
    }
    layout.compact = width < kAppTopBarCompactBelow;
    layout.showTitle = width >= titleFromWidth;
    layout.showBadge = width >= badgeFromWidth;
    layout.compactUserMenu = width < userMenuFullFromWidth;
    return layout;
}

AppTopBar::AppTopBar(ProviderContainer& scope, ShellNavigation& navigation, QWidget* parent)
    : QWidget(parent), scope_(scope), navigation_(navigation), title_(new QLabel(this)),
      badge_(new CreditBalanceBadge([this] { navigation_.go(kCreditsRoute); })),
      separator_(new QFrame), update_(new ClientUpdateButton(scope)),
      bell_(new NotificationBell(scope, [this](const QString& location) { navigation_.go(location); })),
      support_(new SupportInboxButton(scope, TopBarLayout::supportRefreshInterval,
                                      [this](const QString& path) { navigation_.go(path); })),
      userMenu_(new UserMenuButton(scope, navigation)), row_(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("app_top_bar"));
    setFixedHeight(TopBarLayout::barHeight);
    // The bar follows the width it is given; its parts hide or shrink below their natural sizes.
    setMinimumWidth(1);
    title_->setObjectName(QStringLiteral("top_bar_page_title"));
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = title_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title_->setFont(font);
    separator_->setFrameShape(QFrame::VLine);
    separator_->setFixedHeight(kSeparatorHeight);
    // The update button and the bell sit side by side; the row's gap separates the rest.
    auto* updateAndBell = rowLayout({0, 0, 0, 0}, 0);
    updateAndBell->addWidget(update_);
    updateAndBell->addWidget(bell_);
    userMenu_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row_->addStretch(1);
    row_->addWidget(badge_);
    row_->addWidget(separator_);
    row_->addLayout(updateAndBell);
    row_->addWidget(support_);
    row_->addWidget(userMenu_, 0);

    connect(&navigation_, &ShellNavigation::changed, this, &AppTopBar::sync);
    balance_ = scope_.listen(topBarCreditBalanceProvider, this, [this] { sync(); });
    watchTheme(this, [this] { sync(); });
    sync();
}

void AppTopBar::sync()
{
    titleText_ = pageTitleForLocation(navigation_.locationPath());
    title_->setAccessibleName(titleText_);
    const auto layout = TopBarLayout::forWidth(width());
    badge_->setInputs(creditBadgeInputs(scope_.read(topBarCreditBalanceProvider).state()), layout.compact);
    applyLayout();
}

void AppTopBar::applyLayout()
{
    const auto layout = TopBarLayout::forWidth(width());
    row_->setContentsMargins(layout.horizontalPadding, 0, layout.horizontalPadding, 0);
    row_->setSpacing(layout.gap);
    badge_->setVisible(layout.showBadge);
    separator_->setVisible(layout.showBadge);
    title_->setVisible(layout.showTitle);
    userMenu_->setCompact(layout.compactUserMenu);
    row_->activate();
    placeTitle();
}

void AppTopBar::placeTitle()
{
    const auto layout = TopBarLayout::forWidth(width());
    int rowLeft = width() - layout.horizontalPadding;
    for (QWidget* part : std::initializer_list<QWidget*>{badge_, separator_, update_, bell_, support_, userMenu_}) {
        if (part->isVisibleTo(this) && part->width() > 0) {
            rowLeft = qMin(rowLeft, part->mapTo(this, QPoint(0, 0)).x());
        }
    }
    // Centred over the whole bar when the text fits there clear of the buttons. Otherwise it
    // moves left only as far as the buttons push it, so it stays as near the centre as it can:
    // re-centring it in the room left of the buttons made a longer title jump far from a short one.
    const int left = layout.horizontalPadding;
    const int right = qMax(left, rowLeft - layout.gap);
    const int textWidth = title_->fontMetrics().horizontalAdvance(titleText_) + 1;
    const int centre = width() / 2;
    QRect box;
    if (centre - textWidth / 2 >= left && centre + (textWidth + 1) / 2 <= right) {
        const int half = qMin(centre - left, right - centre);
        box = QRect(centre - half, 0, 2 * half, height());
    } else {
        const int boxWidth = qMin(textWidth, right - left);
        box = QRect(qMax(left, qMin(centre - textWidth / 2, right - boxWidth)), 0, boxWidth, height());
    }
    title_->setGeometry(box);
    title_->setText(title_->fontMetrics().elidedText(titleText_, Qt::ElideRight, box.width()));
    title_->lower();
}

bool AppTopBar::event(QEvent* event)
{
    // The row has been laid out again (a part changed its size): the title's room may have changed.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) {
        placeTitle();
    }
    // The title is the current page's name, looked up again in the new language.
    if (event->type() == QEvent::LanguageChange) {
        sync();
    }
    return handled;
}

void AppTopBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sync();
}

void AppTopBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), appVisual(this).separator);
}

}  // namespace tolvane
