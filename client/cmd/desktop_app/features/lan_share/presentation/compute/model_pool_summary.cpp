#include "features/lan_share/presentation/compute/model_pool_summary.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/presentation/compute/compute_node_tile.h"
#include "features/lan_share/presentation/compute/compute_panel_format.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace lc = brivanta::facade::lan_share::comput;

namespace {

constexpr int kShownPools = 4;
constexpr int kCompactWidth = 600;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("ModelPoolSummary"));
    return logger;
}

QWidget* explanationText(const QString& glyph, const QString& text, ColorFn color, const QString& key)
{
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* line = rowLayout(row, {0, 0, 0, 0}, 4);
    line->addWidget(glyphLabel(glyph, 13, color));
    ElidedLabel* label = themedElidedLabel(text, 1, sizeLook(11, QFont::Normal, color));
    label->setAccessibleName(text);
    line->addWidget(label, 1);
    return row;
}

} // namespace

ModelPoolSummary::ModelPoolSummary(Explain explain, QWidget* parent)
    : QWidget(parent), explain_(std::move(explain)), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("lan_compute_model_pool"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
}

void ModelPoolSummary::setPools(const QList<ComputeModelPoolInfo>& pools)
{
    pools_ = pools;
    if (selected_) {
        const bool kept = std::any_of(pools_.begin(), pools_.end(),
            [this](const ComputeModelPoolInfo& pool) { return samePool(pool, *selected_); });
        if (!kept) {
            selected_.reset();
            answer_ = Answer::none;
            ++request_;
        }
    }
    render();
}

void ModelPoolSummary::selectModel(const ComputeModelPoolInfo& pool)
{
    selected_ = pool;
    answer_ = Answer::pending;
    const int request = ++request_;
    render();
    launchGuarded(ask(pool, request));
}

QCoro::Task<void> ModelPoolSummary::ask(ComputeModelPoolInfo pool, int request)
{
    QPointer<ModelPoolSummary> self(this);
    std::optional<ComputeScheduleExplanation> result;
    try {
        result = co_await explain_(pool);
    } catch (...) {
        log().w(QStringLiteral("schedule explanation unavailable for ") + pool.modelId);
    }
    if (!self || request != request_)
        co_return;
    answer_ = result ? Answer::ready : Answer::failed;
    if (result)
        explanation_ = std::move(*result);
    render();
}

void ModelPoolSummary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitBadges();
}

void ModelPoolSummary::fitBadges()
{
    const int maxWidth = int(poolBadgeMaxWidth(width(), width() < kCompactWidth));
    for (QWidget* badge : std::as_const(poolBadges_))
        badge->setMaximumWidth(maxWidth);
}

void ModelPoolSummary::render()
{
    clearLayout(column_);
    poolBadges_.clear();
    auto* badges = new QWidget;
    auto* flow = new FlowLayout(6, 6, badges);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < std::min<int>(kShownPools, pools_.size()); ++i) {
        const ComputeModelPoolInfo pool = pools_.at(i);
        const bool chosen = selected_ && samePool(*selected_, pool);
        const bool paid = pool.costDomain == lc::COMPUTE_COST_DOMAIN_PAID_REMOTE_PROVIDER;
        QWidget* badge = computeBadge(poolBadgeText(pool),
            [chosen, paid](const ThemeData& t) {
                if (chosen)
                    return t.colorScheme.primary;
                if (paid)
                    return statusVisualOf(t).warning;
                return t.colorScheme.tertiary.isValid() ? t.colorScheme.tertiary : t.colorScheme.secondary;
            },
            0, QStringLiteral("lan_compute_pool_") + pool.modelId);
        poolBadges_.append(badge);
        badge->setToolTip(poolTooltip(pool));
        badge->setCursor(Qt::PointingHandCursor);
        connect(static_cast<TintedBox*>(badge), &TintedBox::clicked, this, [this, pool] { selectModel(pool); });
        flow->addWidget(badge);
    }
    if (pools_.size() > kShownPools)
        flow->addWidget(computeBadge(QStringLiteral("+") + QString::number(pools_.size() - kShownPools), lanMutedText(), 56,
            QStringLiteral("lan_compute_pool_more")));
    column_->addWidget(badges);
    fitBadges();
    if (!selected_)
        return;
    if (!selected_->replicas.isEmpty())
        column_->addWidget(explanationText(QStringLiteral("memory"), replicaDevicesLine(selected_->replicas), lanMutedText(),
            QStringLiteral("lan_compute_replica_devices")));
    const QString key = QStringLiteral("lan_compute_schedule_line");
    switch (answer_) {
    case Answer::none:
    case Answer::pending:
        column_->addWidget(explanationText(QStringLiteral("pending"),
            t("lan.compute_schedule_checking", "正在检查 {model} 的调度状态",
                {{QStringLiteral("model"), selected_->modelId}}),
            lanMutedText(), key));
        break;
    case Answer::failed:
        column_->addWidget(explanationText(QStringLiteral("info"),
            t("lan.compute_schedule_unavailable", "调度解释暂不可用"), lanMutedText(), key));
        break;
    case Answer::ready: {
        const bool none = explanation_.acceptedCount() < 1;
        column_->addWidget(explanationText(none ? QStringLiteral("warning") : QStringLiteral("check_circle"),
            scheduleSummaryText(explanation_),
            [none](const ThemeData& t) { return none ? statusVisualOf(t).warning : t.colorScheme.primary; }, key));
        break;
    }
    }
}

} // namespace tolvane
