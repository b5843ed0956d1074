#include "features/run_workspace/presentation/run_workspace_small_views.h"

#include "features/run_workspace/presentation/common/workspace_glyph.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

class MetricChip : public QFrame {
public:
    MetricChip(const QString& glyph, const QString& label, int count)
    {
        setObjectName(QStringLiteral("run_workspace_metric"));
        auto* row = rowLayout(this, {8, 4, 10, 4}, 4);
        row->addWidget(glyphLabel(glyph, 16, primaryColor()));
        row->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.run_workspace.metric_value"), QStringLiteral("{label} {count}"),
                                      {{QStringLiteral("label"), label}, {QStringLiteral("count"), count}}),
                                   styleLook(&TextTheme::labelMedium, onSurface()), QStringLiteral("run_workspace_metric_text")));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()), 8, Qt::transparent, BorderSide{themeOf(this).colorScheme.outlineVariant, 1});
    }
};

} // namespace

QWidget* workspaceSectionTitle(const QString& glyph, const QString& label)
{
    auto* title = new QWidget;
    title->setObjectName(QStringLiteral("run_workspace_section_title"));
    auto* row = rowLayout(title, {0, 8, 0, 6}, 8);
    row->addWidget(glyphLabel(glyph, 18, primaryColor()));
    row->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    return title;
}

RunStatusDot::RunStatusDot(QString status, QWidget* parent) : QWidget(parent), status_(std::move(status))
{
    setObjectName(QStringLiteral("run_workspace_status_dot"));
    setFixedSize(kSize, kSize);
    bindValue(this, {}, [this] {
        return status_.isEmpty() ? tolvane::tr(QStringLiteral("llm.run_workspace.running"), QStringLiteral("运行中")) : status_;
    }, &QWidget::setToolTip);
}

void RunStatusDot::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    setToolTip(status_.isEmpty() ? tolvane::tr(QStringLiteral("llm.run_workspace.running"), QStringLiteral("运行中")) : status_);
    update();
}

QColor RunStatusDot::colour() const
{
    if (status_ == QLatin1String("completed"))
        return statusVisual(this).success;
    if (status_ == QLatin1String("failed"))
        return themeOf(this).colorScheme.error;
    if (status_ == QLatin1String("interrupted") || status_ == QLatin1String("waiting_user"))
        return statusVisual(this).warning;
    return themeOf(this).colorScheme.primary;
}

void RunStatusDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour());
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

QWidget* workspaceMetricRow(const RunWorkspaceCounts& c)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("run_workspace_metrics"));
    auto* flow = new FlowLayout(6, 6, row);
    flow->setContentsMargins(0, 4, 0, 8);
    flow->addWidget(new MetricChip(QStringLiteral("build"), tolvane::tr(QStringLiteral("llm.run_workspace.tools"), QStringLiteral("工具")), c.toolCalls));
    flow->addWidget(new MetricChip(QStringLiteral("hub"), tolvane::tr(QStringLiteral("llm.run_workspace.subtasks"), QStringLiteral("子任务")), c.subAgents));
    flow->addWidget(new MetricChip(QStringLiteral("insert_drive_file"), tolvane::tr(QStringLiteral("llm.run_workspace.artifacts"), QStringLiteral("产物")), c.artifacts));
    flow->addWidget(new MetricChip(QStringLiteral("pending_actions"), tolvane::tr(QStringLiteral("llm.run_workspace.pending"), QStringLiteral("待处理")), c.pendingApprovals));
    flow->addWidget(new MetricChip(QStringLiteral("account_tree"), tolvane::tr(QStringLiteral("llm.run_workspace.concepts"), QStringLiteral("概念")), c.conceptNodes));
    flow->addWidget(new MetricChip(QStringLiteral("fact_check"), tolvane::tr(QStringLiteral("llm.run_workspace.memories"), QStringLiteral("记忆")), c.memoryCandidates));
    return row;
}

QWidget* workspaceError(const Follow& follow, std::function<QString()> message, std::function<void()> onRetry)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("run_workspace_error"));
    auto* column = columnLayout(box, {16, 16, 16, 16}, 8);
    QLabel* text = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, errorColor()), QStringLiteral("run_workspace_error_text"));
    bindText(text, follow, std::move(message));
    column->addWidget(text);
    auto* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("Retry")),
                            QStringLiteral("run_workspace_retry"));
    setButtonIcon(retry, AppIcon::refresh);
    QObject::connect(retry, &QPushButton::clicked, box, [onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    column->addWidget(retry, 0, Qt::AlignLeft);
    column->addStretch(1);
    return box;
}

QWidget* workspaceLoading()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("run_workspace_loading"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(new CircularProgress(28, 3, QColor()), 0, Qt::AlignCenter);
    column->addStretch(1);
    return box;
}

} // namespace tolvane
