#include "features/shell/presentation/widgets/app_status_bar.h"

#include "core/i18n/tr.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"
#include "features/shell/presentation/providers/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/system_stats_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

namespace {
constexpr int kHorizontalPadding = 16;
constexpr int kVerticalPadding = 6;
constexpr int kCompactBelow = 600;
constexpr int kCompactVersionWidth = 72;
constexpr int kFullVersionWidth = 180;
constexpr int kVersionPointSize = 12;
constexpr int kDetailsFrom = 1200;
constexpr int kRoutinesFrom = 1600;
constexpr int kGap = 12;

int innerWidth(const QWidget* bar)
{
    return bar->width() - 2 * kHorizontalPadding;
}
}  // namespace

AppStatusBar::AppStatusBar(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), stats_(new SystemStatsSection), version_(new QLabel)
{
    setObjectName(QStringLiteral("app_status_bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    row->setSpacing(kGap);
    row->addWidget(stats_, 1);
    version_->setObjectName(QStringLiteral("status_bar_version"));
    version_->setTextFormat(Qt::PlainText);
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = version_->font();
    font.setPointSize(kVersionPointSize);
    version_->setFont(font);
    row->addWidget(version_);
    usage_ = scope_.listen(resourceUsageProvider, this, [this] { sync(); });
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
    stats_->setFigures(systemStatsFigures(scope_.read(resourceUsageProvider).state(),
                                          {compact, width >= kDetailsFrom, width >= kRoutinesFrom}));
    const QString text = versionText(compact);
    const int maxWidth = compact ? kCompactVersionWidth : kFullVersionWidth;
    version_->setMaximumWidth(maxWidth);
    version_->setText(version_->fontMetrics().elidedText(text, Qt::ElideRight, maxWidth));
    version_->setToolTip(text);
    const auto& scheme = themeOf(this).colorScheme;
    const QColor color = scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
    version_->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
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
