/*
 * Shows the first few model pools as badges and, for the one clicked, its replica devices and the
 * scheduler's answer. A click runs selectModel(), which marks the answer as pending and starts the
 * coroutine ask(); setPools() brings new data and drops a selection that is no longer among it.
 * Both end in render(), which syncs the badges and emits shownChanged(), on which the bound texts,
 * colours and visibilities read pools_, selected_, answer_ and explanation_ again. The counter
 * request_ ties an answer to the latest choice, so a late one is discarded.
 */
#include "features/lan_share/presentation/compute/model_pool_summary.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/presentation/compute/compute_node_tile.h"
#include "features/lan_share/presentation/compute/compute_panel_format.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace lc = brivanta::facade::lan_share::comput;

namespace {

// Pools beyond this number are only counted, in the "+n" badge.
constexpr int kShownPools = 4;
constexpr int kModelPoolSummaryCompactWidth = 600;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("ModelPoolSummary"));
    return logger;
}

// A line of the explanation: its glyph, text and colour read again on each change `follow` tells.
QWidget* explanationText(const Follow& follow, std::function<QString()> glyph, std::function<QString()> text, ColorFn color,
    std::function<int()> tone, const QString& key)
{
    // `tone` is a number for the state behind the colour. Paired with the glyph it makes the bound
    // value differ even when the colour alone has changed, and the colour is then set again on
    // both icon and label.
    auto* row = new QWidget;
    row->setObjectName(key);
    auto* line = rowLayout(row, {0, 0, 0, 0}, 4);
    QLabel* icon = glyphLabel(glyph(), 13, color);
    line->addWidget(icon);
    const TextLookFn look = sizeLook(11, QFont::Normal, color);
    ElidedLabel* label = themedElidedLabel(text(), 1, look);
    bindValue(label, follow, std::move(text), [](ElidedLabel* shown, const QString& now) {
        shown->setText(now);
        shown->setAccessibleName(now);
    });
    bindValue(icon, follow, [glyph, tone] { return std::pair(glyph(), tone()); },
        [label, look, color](QLabel* shown, const std::pair<QString, int>& now) {
            setLabelGlyph(shown, now.first, color);
            setThemedLook(label, look);
        });
    line->addWidget(label, 1);
    return row;
}

// Names a pool by model, cost domain and worker type. The separator keeps the parts apart: without
// it model "a1" with 2 and 3 and model "a" with 12 and 3 would both give "a123".
QString poolKey(const ComputeModelPoolInfo& pool)
{
    return pool.modelId + QChar(0x1f) + QString::number(int(pool.costDomain)) + QChar(0x1f) + QString::number(int(pool.workerType));
}

} // namespace

ModelPoolSummary::ModelPoolSummary(Explain explain, QWidget* parent) : QWidget(parent), explain_(std::move(explain))
{
    setObjectName(QStringLiteral("lan_compute_model_pool"));
    const Follow shown(this, &ModelPoolSummary::shownChanged);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    auto* badges = new QWidget;
    flow_ = new FlowLayout(6, 6, badges);
    // The badge callbacks keep the key, not the pool, and look the pool up on each change. A badge
    // that stays through setPools() thus shows the new data.
    poolBadges_ = std::make_unique<KeyedWidgets<ComputeModelPoolInfo>>(KeyedWidgets<ComputeModelPoolInfo>::Parts{
        .keyOf = &poolKey,
        .make = [this, shown](const ComputeModelPoolInfo& made) {
            const QString key = poolKey(made);
            const auto chosen = [this, key] { return selected_ && poolKey(*selected_) == key; };
            // The lookup yields null once the pool has left pools_, so the callbacks here check
            // for it and fall back to false or an empty text.
            const auto paid = [this, key] {
                const ComputeModelPoolInfo* pool = poolOf(key);
                return pool && pool->costDomain == lc::COMPUTE_COST_DOMAIN_PAID_REMOTE_PROVIDER;
            };
            QWidget* badge = computeBadge(shown, [this, key] {
                const ComputeModelPoolInfo* pool = poolOf(key);
                return pool ? poolBadgeText(*pool) : QString();
            }, [chosen, paid](const ThemeData& t) {
                // Being chosen wins over being paid. The tone at the end still tells the four
                // combinations apart, from 0 for neither to 3 for both.
                if (chosen())
                    return t.colorScheme.primary;
                if (paid())
                    return statusVisualOf(t).warning;
                return tertiaryOrSecondary(t);
            }, 0, QStringLiteral("lan_compute_pool_") + made.modelId, [chosen, paid] { return (chosen() ? 2 : 0) + (paid() ? 1 : 0); });
            bindValue(badge, shown, [this, key] {
                const ComputeModelPoolInfo* pool = poolOf(key);
                return pool ? poolTooltip(*pool) : QString();
            }, &QWidget::setToolTip);
            badge->setCursor(Qt::PointingHandCursor);
            // The cast depends on computeBadge() returning a TintedBox, though its result is held
            // as a plain QWidget.
            connect(static_cast<TintedBox*>(badge), &TintedBox::clicked, this, [this, key] {
                if (const ComputeModelPoolInfo* pool = poolOf(key))
                    selectModel(*pool);
            });
            return badge;
        },
        .update = {}});
    // Seven pools give "+3". With four or fewer the number would be zero or negative, and the
    // condition below hides the badge.
    more_ = computeBadge(shown, [this] { return QStringLiteral("+") + QString::number(pools_.size() - kShownPools); }, lanMutedText(), 56,
        QStringLiteral("lan_compute_pool_more"));
    bindShown(more_, shown, [this] { return pools_.size() > kShownPools; });
    flow_->addWidget(more_);
    column->addWidget(badges);
    QWidget* replicas = explanationText(shown, [] { return QStringLiteral("memory"); },
        [this] { return selected_ ? replicaDevicesLine(selected_->replicas) : QString(); }, lanMutedText(), [] { return 0; },
        QStringLiteral("lan_compute_replica_devices"));
    bindShown(replicas, shown, [this] { return selected_ && !selected_->replicas.isEmpty(); });
    column->addWidget(replicas);
    column->addWidget(scheduleLine());
}

ModelPoolSummary::~ModelPoolSummary() = default;

// The pointer leads into pools_ and holds only until setPools() replaces the list, so callers use
// it at once and do not keep it. Of several pools with the same key the first is returned.
const ComputeModelPoolInfo* ModelPoolSummary::poolOf(const QString& key) const
{
    for (const ComputeModelPoolInfo& pool : pools_) {
        if (poolKey(pool) == key)
            return &pool;
    }
    return nullptr;
}

// What the scheduler says of the chosen model: checking, unavailable, or its summary.
QWidget* ModelPoolSummary::scheduleLine()
{
    const Follow shown(this, &ModelPoolSummary::shownChanged);
    // An answer that has arrived but accepts no node; it turns the line into a warning.
    const auto none = [this] { return answer_ == Answer::ready && explanation_.acceptedCount() < 1; };
    QWidget* line = explanationText(shown, [this, none] {
        // The default case covers pending and also none, which is not seen because the line is
        // hidden without a selection.
        switch (answer_) {
        case Answer::failed: return QStringLiteral("info");
        case Answer::ready: return none() ? QStringLiteral("warning") : QStringLiteral("check_circle");
        default: return QStringLiteral("pending");
        }
    }, [this] {
        if (!selected_)
            return QString();
        switch (answer_) {
        case Answer::failed: return t("lan.compute_schedule_unavailable", "调度解释暂不可用");
        case Answer::ready: return scheduleSummaryText(explanation_);
        default: return t("lan.compute_schedule_checking", "正在检查 {model} 的调度状态", {{QStringLiteral("model"), selected_->modelId}});
        }
    }, [this, none](const ThemeData& t) {
        if (answer_ != Answer::ready)
            return lanMutedText()(t);
        return none() ? statusVisualOf(t).warning : t.colorScheme.primary;
    }, [this, none] { return int(answer_) * 2 + (none() ? 1 : 0); }, QStringLiteral("lan_compute_schedule_line"));
    bindShown(line, shown, [this] { return selected_.has_value(); });
    return line;
}

void ModelPoolSummary::setPools(const QList<ComputeModelPoolInfo>& pools)
{
    pools_ = pools;
    if (selected_) {
        const bool kept = std::any_of(pools_.begin(), pools_.end(),
            [this](const ComputeModelPoolInfo& pool) { return samePool(pool, *selected_); });
        // Raising the counter makes an answer still on its way stale, so it cannot fill in a
        // result for a selection that is gone.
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
    // Selection, pending state and new request number are set before render(), so the line says
    // "checking" before the question is even sent.
    selected_ = pool;
    answer_ = Answer::pending;
    const int request = ++request_;
    render();
    launchGuarded(ask(pool, request));
}

// The pool is taken by value: the coroutine's frame keeps its own copy, whereas a reference into
// pools_ could dangle after the first suspension.
QCoro::Task<void> ModelPoolSummary::ask(ComputeModelPoolInfo pool, int request)
{
    // The widget may be destroyed while the coroutine waits. After co_await no member may be
    // touched until this pointer has been checked; the log call in the handler uses only the local
    // pool.
    QPointer<ModelPoolSummary> self(this);
    std::optional<ComputeScheduleExplanation> result;
    try {
        result = co_await explain_(pool);
    } catch (...) {
        log().w(QStringLiteral("schedule explanation unavailable for ") + pool.modelId);
    }
    // The pointer is tested first because request_ is a member. Choosing A (request 1) and then B
    // (request 2) means A's answer finds 1 != 2 and is dropped, whichever arrives first.
    if (!self || request != request_)
        co_return;
    answer_ = result ? Answer::ready : Answer::failed;
    // After a failure the previous explanation stays in place unseen, as its contents are read
    // only in the ready state.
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
    // Needed on a resize and also after a sync, since newly made badges have no limit yet.
    const int maxWidth = int(poolBadgeMaxWidth(width(), width() < kModelPoolSummaryCompactWidth));
    for (QWidget* badge : poolBadges_->widgets())
        badge->setMaximumWidth(maxWidth);
}

void ModelPoolSummary::render()
{
    // mid() returns fewer when the list is shorter, so an empty list leaves just the hidden count
    // badge in the flow.
    const QList<QWidget*>& badges = poolBadges_->sync(pools_.mid(0, kShownPools));
    // The flow holds the badges in the pools' order, then the count of those left out.
    bool inOrder = flow_->count() == badges.size() + 1;
    // Rebuilds the flow only if count or order differs, which spares a new layout when just the
    // contents of the pools have changed.
    for (int i = 0; inOrder && i < badges.size(); ++i)
        inOrder = flow_->itemAt(i)->widget() == badges.at(i);
    if (!inOrder) {
        // takeAt() hands over the layout item, and deleting it leaves the widget alive. Badges and
        // count badge can therefore be added again right after.
        while (QLayoutItem* item = flow_->takeAt(0))
            delete item;
        for (QWidget* badge : badges)
            flow_->addWidget(badge);
        flow_->addWidget(more_);
    }
    fitBadges();
    // Comes last, when pools, badges and their order agree, because the bound parts read that
    // state straight away.
    emit shownChanged();
}

} // namespace tolvane
