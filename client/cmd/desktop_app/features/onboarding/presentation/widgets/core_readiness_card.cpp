/*
 * Shows a readiness snapshot as a header, a grid of tiles and a row offering the AI service
 * set-up. setSnapshot stores the data and calls sync, which rewrites the texts, tiles, icon and
 * colours; a theme change calls sync too, using the stored snapshot. Layout is separate:
 * resizeEvent calls placeTiles, which rebuilds the grid when the column count changes. Clicks are
 * passed to the two callbacks given at construction.
 */
#include "features/onboarding/presentation/widgets/core_readiness_card.h"

#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/onboarding/presentation/widgets/core_readiness_texts.h"
#include "features/onboarding/presentation/widgets/core_readiness_tile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kPadding = 16;
constexpr int kTileSpacing = 8;
constexpr double kRadius = 12;
// Both limits apply to the width inside the card's padding, not to the card's own width.
constexpr int kThreeColumnsFrom = 840;
constexpr int kTwoColumnsFrom = 420;
}  // namespace

// The child widgets are created without a parent and become the card's through the layouts. Either
// callback may be empty.
CoreReadinessCard::CoreReadinessCard(std::function<void()> onRefresh, std::function<void()> onConfigureProvider,
                                     QWidget* parent)
    : QWidget(parent), summary_(new QLabel), refresh_(new QToolButton), grid_(new QGridLayout),
      providerRow_(new QWidget), providerHelp_(new QLabel), configure_(new QPushButton)
{
    setObjectName(QStringLiteral("home_core_readiness"));
    auto* icon = new QLabel(QStringLiteral("health_and_safety"));
    icon->setFont(iconFont(22));
    icon->setObjectName(QStringLiteral("home_core_readiness_icon"));
    auto* title = new QLabel(tolvane::tr(QStringLiteral("home.readiness.title"), QStringLiteral("本机环境自动检查")));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    auto* texts = columnLayout(4);
    texts->addWidget(title);
    texts->addWidget(summary_);
    refresh_->setObjectName(QStringLiteral("home_core_readiness_refresh"));
    refresh_->setAutoRaise(true);
    refresh_->setToolTip(tolvane::tr(QStringLiteral("home.readiness.refresh"), QStringLiteral("重新检查")));
    // An icon alone: a screen reader reads the name, not the tool tip, as what the button is.
    refresh_->setAccessibleName(tolvane::tr(QStringLiteral("home.readiness.refresh"), QStringLiteral("重新检查")));
    connect(refresh_, &QToolButton::clicked, this, [onRefresh = std::move(onRefresh)] {
        // Calling an empty std::function throws, so a card without a callback ignores the click.
        if (onRefresh) {
            onRefresh();
        }
    });
    auto* header = rowLayout(8);
    header->addWidget(icon, 0, Qt::AlignTop);
    header->addLayout(texts, 1);
    header->addWidget(refresh_, 0, Qt::AlignTop);

    grid_->setSpacing(kTileSpacing);
    grid_->setContentsMargins(0, 0, 0, 0);
    // A tile's position in tiles_ equals the numeric value of its kind. sync pairs tiles and
    // snapshot items by position, so the items must come in the same order.
    for (int i = 0; i < 6; ++i) {
        tiles_.append(new CoreReadinessTile(static_cast<CoreReadinessKind>(i)));
    }

    providerHelp_->setTextFormat(Qt::PlainText);
    providerHelp_->setWordWrap(true);
    configure_->setObjectName(QStringLiteral("home_core_readiness_configure_provider"));
    // The design system's tonal button: a plain button kept the platform's light face in the dark theme.
    setButtonVariant(configure_, ButtonVariant::tonal);
    setButtonIcon(configure_, AppIcon::tune);
    connect(configure_, &QPushButton::clicked, this, [onConfigureProvider = std::move(onConfigureProvider)] {
        if (onConfigureProvider) {
            onConfigureProvider();
        }
    });
    auto* providerLayout = rowLayout(providerRow_, {0, 12, 0, 0}, 12);
    providerLayout->addWidget(providerHelp_, 1);
    providerLayout->addWidget(configure_);

    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 0);
    column->addLayout(header);
    column->addSpacing(12);
    column->addLayout(grid_);
    column->addWidget(providerRow_);
    // Style sheets and the refresh pixmap hold fixed colours, so they have to be rebuilt when the
    // theme changes.
    watchTheme(this, [this] { sync(); });
    // columns_ is still 0, which columnsForWidth never returns, so this first call is sure to fill
    // the grid.
    placeTiles();
    sync();
}

int CoreReadinessCard::columnsForWidth(int width)
{
    // Zero and negative widths give 1 as well, so placeTiles never divides by zero.
    return width >= kThreeColumnsFrom ? 3 : width >= kTwoColumnsFrom ? 2 : 1;
}

void CoreReadinessCard::setSnapshot(const CoreReadinessSnapshot& snapshot)
{
    snapshot_ = snapshot;
    sync();
}

void CoreReadinessCard::sync()
{
    summary_->setText(coreReadinessSummaryText(snapshot_));
    const auto& scheme = themeOf(this).colorScheme;
    summary_->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.onSurfaceVariant.name()));
    // Stops at the shorter list: with fewer items than tiles, the remaining tiles keep what they
    // showed before.
    for (int i = 0; i < tiles_.size() && i < snapshot_.items.size(); ++i) {
        static_cast<CoreReadinessTile*>(tiles_[i])->setItem(snapshot_.items[i]);
    }
    const bool loading = snapshot_.isLoading();
    // While a check is loading the button is disabled, so a click cannot ask for another one.
    refresh_->setEnabled(!loading);
    refresh_->setIcon(QIcon(iconPixmap(loading ? AppIcon::hourglass : AppIcon::refresh, 18, scheme.primary)));
    providerRow_->setVisible(snapshot_.needsAiProvider());
    // Login changes the wording only. The button runs the same callback in both cases, which has
    // to tell them apart itself if it needs to.
    const bool login = snapshot_.requiresAuthentication();
    providerHelp_->setText(login ? tolvane::tr(QStringLiteral("home.readiness.provider.login_help"),
                                               QStringLiteral("全文搜索已经可以使用；登录后可配置 AI 服务并对资料提问。"))
                                 : tolvane::tr(QStringLiteral("home.readiness.provider.help"),
                                               QStringLiteral("全文搜索已经可以使用；在“模型 Provider 管理”中配置服务地址、模型和所需的 API Key 后，即可对资料提问。")));
    configure_->setText(login ? tolvane::tr(QStringLiteral("home.readiness.provider.login_action"), QStringLiteral("登录后配置"))
                              : tolvane::tr(QStringLiteral("home.readiness.provider.action"), QStringLiteral("配置 AI 服务")));
    providerHelp_->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.onSurfaceVariant.name()));
}

void CoreReadinessCard::placeTiles()
{
    // A card 872 wide leaves 872 - 32 = 840 and gets three columns; at 871 it gets two.
    const int columns = columnsForWidth(width() - 2 * kPadding);
    // Most resizes end here: going from 900 to 1000 keeps three columns, and the grid is left
    // untouched.
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    // All tiles leave the grid before any is placed again, so no cell holds two. removeWidget does
    // not delete them; they stay children of the card.
    for (auto* tile : tiles_) {
        grid_->removeWidget(tile);
    }
    for (int i = 0; i < tiles_.size(); ++i) {
        // Tile 4 lands in row 1, column 1 with three columns, and in row 2, column 0 with two.
        grid_->addWidget(tiles_[i], i / columns, i % columns);
    }
    // Runs over all three possible columns to clear old stretches. After going from three to one,
    // columns 1 and 2 would otherwise still claim width while empty.
    for (int c = 0; c < 3; ++c) {
        grid_->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void CoreReadinessCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void CoreReadinessCard::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset centres the one-pixel outline within the edge pixels, so it is not cut
    // off at the widget's border.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(shape, scheme.surface);
    painter.setPen(scheme.outlineVariant);
    painter.drawPath(shape);
}

}  // namespace tolvane
