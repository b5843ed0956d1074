#include "features/shell/presentation/widgets/app_status_bar.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/i18n/tr.h"
#include "core/router/app_router.h"
#include "core/router/app_router_provider.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"
#include "features/recovery/presentation/shell_recovery_status.h"
#include "features/shell/presentation/providers/resource_usage_notifier.h"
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

int innerWidth(const QWidget* bar)
{
    return bar->width() - 2 * kHorizontalPadding;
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

QCoro::Task<bool> reconnect(ProviderContainer* scope)
{
    auto task = scope->read(connectionNotifierProvider).reconnect();
    co_return co_await task;
}
}  // namespace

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
    row->addItem(versionGap_);
    version_->setObjectName(QStringLiteral("status_bar_version"));
    version_->setTextFormat(Qt::PlainText);
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = version_->font();
    font.setPixelSize(kVersionPixelSize);
    version_->setFont(font);
    row->addWidget(version_);

    ProviderContainer* container = &scope_;
    recovery_->setOnRetry([container] { return reconnect(container); });
    subscriptions_.push_back(scope_.listen(resourceUsageProvider, this, [this] { sync(); }));
    subscriptions_.push_back(scope_.listen(connectionNotifierProvider, this, [this] { sync(); }));
    watchTheme(this, [this] { sync(); });
    sync();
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

void AppStatusBar::sync()
{
    const int width = innerWidth(this);
    const bool compact = width < kCompactBelow;
    recovery_->setExtended(!compact);
    recovery_->setConnectionState(scope_.read(connectionNotifierProvider).state());
    syncTicker(width >= kTickerFrom);
    stats_->setFigures(systemStatsFigures(scope_.read(resourceUsageProvider).state(),
                                          {compact, width >= kDetailsFrom, width >= kRoutinesFrom}));
    versionGap_->changeSize(compact ? 0 : kGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    const QString text = versionText(compact);
    const int maxWidth = compact ? kCompactVersionWidth : kFullVersionWidth;
    version_->setMaximumWidth(maxWidth);
    version_->setText(version_->fontMetrics().elidedText(text, Qt::ElideRight, maxWidth));
    version_->setToolTip(text);
    const auto& scheme = themeOf(this).colorScheme;
    const QColor color = scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
    version_->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    if (layout() != nullptr) {
        layout()->invalidate();
    }
}

void AppStatusBar::syncTicker(bool shown)
{
    if (shown == (ticker_ != nullptr)) {
        return;
    }
    if (!shown) {
        middle_->removeWidget(ticker_);
        delete ticker_;
        ticker_ = nullptr;
        middle_->setStretch(0, 1);
        return;
    }
    ProviderContainer* container = &scope_;
    ticker_ = new TransferTicker(scope_, [container] {
        container->read(appRouterProvider)->go(QString::fromLatin1(taskMonitorRoute));
    }, this);
    middle_->setStretch(0, kStatsFlexWithTicker);
    middle_->addWidget(ticker_, kTickerFlex, Qt::AlignRight | Qt::AlignVCenter);
}

void AppStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sync();
}

void AppStatusBar::paintEvent(QPaintEvent*)
{
    const auto& visual = appVisual(this);
    QPainter painter(this);
    painter.fillRect(rect(), visual.statusBarSurface);
    painter.fillRect(QRect(0, 0, width(), 1), visual.separator);
}

}  // namespace tolvane
