/*
 * Shows the usage figures of one chosen period, with a row of period buttons above a stack of
 * spinner, failure and content pages. Choosing a period listens to that period's provider member,
 * and both its changes and the end of the charts load lead to showState(), which alone decides the
 * visible page. The content is rebuilt from scratch each time figures are shown.
 */
#include "features/usage_analytics/usage_analytics_page.h"

#include "features/usage_analytics/state/usage_analytics_providers.h"
#include "features/usage_analytics/usage_charts.h"
#include "features/usage_analytics/usage_sections.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QFutureWatcher>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr int kPadding = 24;
constexpr int kGap = 16;

} // namespace

UsageAnalyticsPage::UsageAnalyticsPage(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
{
    setObjectName(QStringLiteral("llm.usage.page"));
    // The charts module loads while the figures are fetched, off the UI thread; the figures are
    // shown once both have arrived, so drawing a chart never waits for the load.
    chartsLoad_ = new QFutureWatcher<void>(this);
    // Connected before setFuture so that the signal can't be missed. The watcher delivers it
    // through the event loop, so even a load that has already finished doesn't reach showState()
    // before the constructor has built the stack.
    connect(chartsLoad_, &QFutureWatcherBase::finished, this, &UsageAnalyticsPage::showState);
    chartsLoad_->setFuture(usage::loadUsageChartsAhead());
    auto* page = columnLayout(this, {kPadding, kPadding, kPadding, 0}, kGap);

    auto* header = new QHBoxLayout;
    // The stretch of 1 gives the title all spare width and pushes the refresh button to the far
    // edge.
    header->addWidget(themedLabel(t("llm.usage.title"), styleLook(&TextTheme::headlineSmall, onSurface())), 1);
    QToolButton* refreshButton = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("llm.usage.refresh"));
    connect(refreshButton, &QToolButton::clicked, this, &UsageAnalyticsPage::refresh);
    header->addWidget(refreshButton);
    page->addLayout(header);

    auto* periods = new QWidget;
    periods->setObjectName(QStringLiteral("llm.usage.range"));
    auto* periodRow = rowLayout(periods, {0, 0, 0, 0}, 0);
    // Buttons are appended in the order of kPeriods, and choosePeriod() relies on that to match
    // them by index.
    for (int days : kPeriods) {
        QPushButton* segment = appButton(ButtonVariant::outlined,
            joinedParts({QString::number(days), t("llm.usage.days")}, QStringLiteral(" ")),
            QStringLiteral("llm.usage.range.%1").arg(days));
        segment->setCheckable(true);
        connect(segment, &QPushButton::clicked, this, [this, days] { choosePeriod(days); });
        periodButtons_.append(segment);
        periodRow->addWidget(segment);
    }
    periodRow->addStretch(1);
    page->addWidget(periods);

    // The order of the pages counts: spinner 0, failure 1, content 2, and showState() selects the
    // content by its index.
    stack_ = new QStackedLayout;
    loading_ = centredContentHolder(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)));
    stack_->addWidget(loading_);

    auto* failureBox = new QWidget;
    auto* failureColumn = columnLayout(failureBox, 12);
    failureColumn->addWidget(glyphLabel(QStringLiteral("error_outline"), 40,
                                 [](const ThemeData& theme) { return theme.colorScheme.error; }),
        0, Qt::AlignHCenter);
    failureText_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("llm.usage.error"));
    failureText_->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(failureText_);
    QPushButton* retry = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
        QStringLiteral("llm.usage.retry"));
    setButtonIcon(retry, AppIcon::refresh);
    connect(retry, &QPushButton::clicked, this, &UsageAnalyticsPage::refresh);
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failure_ = centredContentHolder(failureBox);
    stack_->addWidget(failure_);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("llm.usage.content"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bodyHolder_ = new QWidget;
    new QVBoxLayout(bodyHolder_);
    // The bottom padding is here, inside the scrolled area, and the page's own bottom margin is 0,
    // so content scrolls right to the page's edge and still ends with a gap.
    bodyHolder_->layout()->setContentsMargins(0, 0, 0, kPadding);
    scroll->setWidget(bodyHolder_);
    stack_->addWidget(scroll);
    page->addLayout(stack_, 1);

    // Has to come last: it runs through follow() into showState(), which uses the stack, the
    // failure text and the body holder.
    choosePeriod(period_);
}

void UsageAnalyticsPage::choosePeriod(int days)
{
    // Set before follow(), which takes the member to listen to from period_.
    period_ = days;
    for (int index = 0; index < periodButtons_.size(); ++index) {
        const bool selected = kPeriods[index] == days;
        // A click has already toggled the checkable button, so the state is set again on all of
        // them; otherwise clicking the chosen period would leave it unchecked.
        periodButtons_.at(index)->setChecked(selected);
        setButtonVariant(periodButtons_.at(index), selected ? ButtonVariant::filled : ButtonVariant::outlined);
    }
    follow();
}

void UsageAnalyticsPage::refresh()
{
    // Only the period on show is fetched again; the others keep the figures they have. The retry
    // button on the failure page comes here too.
    scope_.invalidate(usageAnalyticsProvider(period_));
}

void UsageAnalyticsPage::follow()
{
    memberWatch_ = scope_.listen(usageAnalyticsProvider(period_), this, [this] { showState(); });
    // The listener is for later changes, so a period whose figures are already there needs this
    // call to appear at once.
    showState();
}

void UsageAnalyticsPage::showState()
{
    const AsyncValue<usage::UsageAnalytics>& state = scope_.read(usageAnalyticsProvider(period_)).state();
    // Figures that arrive before the charts module stay behind the spinner until the watcher's
    // finished signal calls this again. A failure needs no charts, so it is shown without waiting
    // for them. Loading is tested first and therefore wins over any value or error the state still
    // holds.
    if (state.isLoading() || (state.hasValue() && !chartsLoad_->isFinished())) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    if (state.hasError()) {
        failureText_->setText(publicErrorMessage(state.error()));
        stack_->setCurrentWidget(failure_);
        return;
    }
    // Deleting the old body also removes it from the holder's layout, so repeated calls replace
    // the sections instead of stacking them up.
    delete body_;
    const usage::UsageAnalytics& figures = state.value();
    body_ = new QWidget;
    auto* column = columnLayout(body_, {0, 0, 0, 0}, 24);
    column->addWidget(usage::scopeSection(figures));
    column->addWidget(new usage::SummaryStrip(figures));
    column->addWidget(usage::coverageLine(figures));
    column->addWidget(usage::tokenTrendSection(figures));
    column->addWidget(usage::modelUsageSection(figures));
    column->addWidget(new usage::ActivitySection(figures));
    // Takes up the spare height when the figures are shorter than the viewport, which keeps the
    // sections at the top instead of spread out.
    column->addStretch(1);
    bodyHolder_->layout()->addWidget(body_);
    stack_->setCurrentIndex(2);
}

} // namespace tolvane
