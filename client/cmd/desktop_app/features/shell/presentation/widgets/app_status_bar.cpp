/*
 * Lays out connection status, system figures, an optional transfer ticker and the version in one
 * row, and decides by width how much of each to show. A WidthForm turns the bar's width into a
 * band number and hands it to sync, which refreshes all parts for that band. Changes in resource
 * usage, connection or theme ask the same form to retake its measure, so content and band are
 * worked out along one path. The ticker is made when there is first room for it and then kept.
 */
#include "features/shell/presentation/widgets/app_status_bar.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/i18n/tr.h"
#include "core/router/app_router.h"
#include "core/router/app_router_provider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/layout/width_form.h"
#include "features/recovery/presentation/shell_recovery_status.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/system_stats_section.h"
#include "features/shell/presentation/widgets/transfer_ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>

namespace tolvane {

namespace {
constexpr int kHorizontalPadding = 16;
constexpr int kVerticalPadding = 6;
constexpr int kCompactBelow = 600;
constexpr int kTickerFrom = 900;
constexpr int kDetailsFrom = 1200;
constexpr int kRoutinesFrom = 1600;
constexpr int kCompactVersionWidth = 72;
constexpr int kFullVersionWidth = 180;
constexpr int kVersionPixelSize = 12;
constexpr int kGap = 12;
constexpr int kDividerHeight = 16;
constexpr int kStatsFlexWithTicker = 3;
constexpr int kTickerFlex = 2;

// The bounds apply to the width inside the padding: a bar of 920 offers 920 - 32 = 888, which is
// still short of the ticker's 900. In sync, band 0 is compact, 2 and up has room for the ticker,
// and 3 and 4 add more figures.
int bandOf(const QWidget& bar)
{
    return WidthForm::formByBounds(bar.width() - 2 * kHorizontalPadding, {kCompactBelow, kTickerFrom, kDetailsFrom, kRoutinesFrom});
}

class Divider : public QWidget {
public:
    Divider()
    {
        setObjectName(QStringLiteral("status_bar_divider"));
        setFixedSize(1, kDividerHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), appVisual(this).separator); }
};

// A free coroutine taking a pointer keeps its own copy in the coroutine frame. Written as a
// capturing lambda, it would lose its captures if the lambda were destroyed while the reconnect is
// suspended.
QCoro::Task<bool> reconnect(ProviderContainer* scope)
{
    auto task = scope->read(connectionNotifierProvider).reconnect();
    co_return co_await task;
}
}  // namespace

// The figures go into middle_ first, so they hold index 0, which syncTicker relies on when it sets
// their stretch. The form must exist before the listeners, as they call it unchecked.
AppStatusBar::AppStatusBar(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), recovery_(new ShellRecoveryStatus(scope)), stats_(new SystemStatsSection),
      middle_(new QHBoxLayout), versionGap_(new QSpacerItem(kGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum)),
      version_(new QLabel)
{
    setObjectName(QStringLiteral("app_status_bar"));
    auto* row = rowLayout(this, {kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding}, 0);
    row->addWidget(recovery_);
    row->addSpacing(kGap);
    row->addWidget(new Divider);
    row->addSpacing(kGap);
    middle_->setContentsMargins(0, 0, 0, 0);
    middle_->setSpacing(kGap);
    middle_->addWidget(stats_, 1);
    row->addLayout(middle_, 1);
    // The gap is a spacer item and not addSpacing, so that sync can keep a pointer to it and
    // change its width.
    row->addItem(versionGap_);
    version_->setObjectName(QStringLiteral("status_bar_version"));
    version_->setTextFormat(Qt::PlainText);
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = version_->font();
    font.setPixelSize(kVersionPixelSize);
    version_->setFont(font);
    row->addWidget(version_);

    // The retry callback holds the container and not the bar, so it does not depend on the bar's
    // lifetime.
    ProviderContainer* container = &scope_;
    recovery_->setOnRetry([container] { return reconnect(container); });
    form_ = new WidthForm(this, bandOf);
    form_->follow(this, [this](int band) { sync(band); });
    subscriptions_.push_back(scope_.listen(resourceUsageProvider, this, [this] { form_->retake(); }));
    subscriptions_.push_back(scope_.listen(connectionNotifierProvider, this, [this] { form_->retake(); }));
    watchTheme(this, [this] { form_->retake(); });
}

QString AppStatusBar::versionText(bool compact)
{
    const QString version = QString::fromLatin1(appVersion);
    if (compact) {
        return tolvane::tr(QStringLiteral("app.version"), std::nullopt, {{QStringLiteral("version"), version}});
    }
    return tolvane::tr(QStringLiteral("app.version_full"), std::nullopt,
                       {{QStringLiteral("version"), version},
                        {QStringLiteral("flavor"), tolvane::tr(QStringLiteral("flavor.full_version"))}});
}

// Pushes the current provider states into the parts for the given band, reading them afresh and
// keeping no copy. It must run again after a theme change, because the version colour is written
// into a style sheet as a fixed value.
void AppStatusBar::sync(int band)
{
    const bool compact = band == 0;
    recovery_->setExtended(!compact);
    recovery_->setConnectionState(scope_.read(connectionNotifierProvider).state());
    stats_->setFigures(systemStatsFigures(scope_.read(resourceUsageProvider).state(), {compact, band >= 3, band >= 4}));
    versionGap_->changeSize(compact ? 0 : kGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    const QString text = versionText(compact);
    // The text is shortened to the same width the label is capped at, so it ends in an ellipsis
    // instead of being cut off; the tooltip keeps the full version.
    const int maxWidth = compact ? kCompactVersionWidth : kFullVersionWidth;
    version_->setMaximumWidth(maxWidth);
    version_->setText(version_->fontMetrics().elidedText(text, Qt::ElideRight, maxWidth));
    version_->setToolTip(text);
    const auto& scheme = themeOf(this).colorScheme;
    const QColor color = scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
    version_->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    // Qt does not notice a spacer's changeSize by itself; without this the row would keep the old
    // gap.
    if (layout() != nullptr) {
        layout()->invalidate();
    }
    // Last: the ticker may show itself, and a show can bring the next width before it returns.
    syncTicker(band >= 2);
}

// A bar that has never been wide enough has no ticker at all. Once made, it stays in the layout,
// and later calls just tell it whether there is room.
void AppStatusBar::syncTicker(bool room)
{
    if (ticker_ == nullptr) {
        if (!room) {
            return;
        }
        ProviderContainer* container = &scope_;
        ticker_ = new TransferTicker(scope_, [container] {
            container->read(appRouterProvider)->go(QString::fromLatin1(taskMonitorRoute));
        }, this);
        middle_->addWidget(ticker_, kTickerFlex, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Index 0 is the figures. With the ticker's own factor of 2, they share the width 3 to 2, so
    // 500 pixels split into about 300 and 200, size limits aside.
    middle_->setStretch(0, room ? kStatsFlexWithTicker : 1);
    ticker_->setRoom(room);
}

void AppStatusBar::paintEvent(QPaintEvent*)
{
    const auto& visual = appVisual(this);
    QPainter painter(this);
    painter.fillRect(rect(), visual.statusBarSurface);
    // Drawn after the background, which would otherwise cover this one-pixel line along the top
    // edge.
    painter.fillRect(QRect(0, 0, width(), 1), visual.separator);
}

}  // namespace tolvane
