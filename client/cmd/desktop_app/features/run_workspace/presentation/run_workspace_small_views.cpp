/*
 * Builds the small parts that the run workspace panel puts together: section titles, a coloured
 * status dot, a row of count chips, an error box and a loading box. The free functions give
 * widgets without a parent, so the caller has to place them in a layout or own them. The dot and
 * the count row stay in place and take later values through their setters. Status is held as a
 * plain string, and both the dot's colour and its tooltip are worked out from it.
 */
#include "features/run_workspace/presentation/run_workspace_small_views.h"

#include "features/run_workspace/presentation/common/workspace_glyph.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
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

// An outlined pill with a glyph and one text that joins a translated name with a number. It keeps
// the name's key rather than the finished text, so each new count looks the name up again.
class RunWorkspaceMetricChip : public QFrame {
public:
    RunWorkspaceMetricChip(const QString& glyph, const char* key, const char* fallback) : key_(key), fallback_(fallback)
    {
        setObjectName(QStringLiteral("run_workspace_metric"));
        auto* row = rowLayout(this, {8, 4, 10, 4}, 4);
        row->addWidget(glyphLabel(glyph, 16, primaryColor()));
        text_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurface()), QStringLiteral("run_workspace_metric_text"));
        row->addWidget(text_);
        // Gives the chip a text before the first real counts come, so a new row reads zero instead
        // of blank.
        setCount(0);
    }

    void setCount(int count)
    {
        // With the fallbacks, the name 工具 and a count of 3 read "工具 3"; the order of the two
        // belongs to the metric_value text, so a translation can change it.
        const QString label = tolvane::t(key_, fallback_);
        text_->setText(tolvane::tr(QStringLiteral("llm.run_workspace.metric_value"), QStringLiteral("{label} {count}"),
                                   {{QStringLiteral("label"), label}, {QStringLiteral("count"), count}}));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()), 8, Qt::transparent, BorderSide{themeOf(this).colorScheme.outlineVariant, 1});
    }

private:
    // Both pointers are kept without copying the characters, so they must outlive the chip; the
    // string literals passed by RunWorkspaceMetricRow do.
    const char* key_;
    const char* fallback_;
    QLabel* text_ = nullptr;
};

QWidget* workspaceSectionTitle(const QString& glyph, const QString& label)
{
    auto* title = new QWidget;
    title->setObjectName(QStringLiteral("run_workspace_section_title"));
    auto* row = rowLayout(title, {0, 8, 0, 6}, 8);
    row->addWidget(glyphLabel(glyph, 18, primaryColor()));
    // The stretch hands the label all the width the glyph leaves, and a longer title is elided to
    // one line.
    row->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    return title;
}

RunStatusDot::RunStatusDot(QString status, QWidget* parent) : QWidget(parent), status_(std::move(status))
{
    setObjectName(QStringLiteral("run_workspace_status_dot"));
    setFixedSize(kSize, kSize);
    // The lambda reads status_ when it runs, not a copy taken here, so a later evaluation gives
    // the status of that moment. An empty status is shown as running.
    bindValue(this, {}, [this] {
        return status_.isEmpty() ? tolvane::tr(QStringLiteral("llm.run_workspace.running"), QStringLiteral("运行中")) : status_;
    }, &QWidget::setToolTip);
}

// The same status again returns early and costs no repaint. Otherwise the tooltip is set by hand,
// with the same empty-means-running rule as in the constructor, and update() is needed because the
// colour is only worked out while painting.
void RunStatusDot::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    setToolTip(status_.isEmpty() ? tolvane::tr(QStringLiteral("llm.run_workspace.running"), QStringLiteral("运行中")) : status_);
    update();
}

// Matches the exact, case-sensitive status strings. Whatever is not listed, an empty status
// included, falls through to the primary colour, so a new status looks like a running one until it
// gets a branch here.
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
    // One pixel is left free on each side for the antialiased edge: the 10 by 10 widget gets a
    // circle 8 across.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

RunWorkspaceMetricRow::RunWorkspaceMetricRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("run_workspace_metrics"));
    auto* flow = new FlowLayout(6, 6, this);
    flow->setContentsMargins(0, 4, 0, 8);
    // The order here is the contract with setCounts, which pairs chips and numbers by index alone.
    chips_ = {new RunWorkspaceMetricChip(QStringLiteral("build"), "llm.run_workspace.tools", "工具"),
              new RunWorkspaceMetricChip(QStringLiteral("hub"), "llm.run_workspace.subtasks", "子任务"),
              new RunWorkspaceMetricChip(QStringLiteral("insert_drive_file"), "llm.run_workspace.artifacts", "产物"),
              new RunWorkspaceMetricChip(QStringLiteral("pending_actions"), "llm.run_workspace.pending", "待处理"),
              new RunWorkspaceMetricChip(QStringLiteral("account_tree"), "llm.run_workspace.concepts", "概念"),
              new RunWorkspaceMetricChip(QStringLiteral("fact_check"), "llm.run_workspace.memories", "记忆")};
    for (RunWorkspaceMetricChip* chip : chips_)
        flow->addWidget(chip);
}

void RunWorkspaceMetricRow::setCounts(const RunWorkspaceCounts& c)
{
    // Must list the counts in the order of the chips made in the constructor: artifacts is at
    // index 2 and so reaches the insert_drive_file chip. The loop runs over the chips, so a
    // seventh chip without a seventh count would read past this array.
    const int counts[] = {c.toolCalls, c.subAgents, c.artifacts, c.pendingApprovals, c.conceptNodes, c.memoryCandidates};
    for (std::size_t i = 0; i < chips_.size(); ++i)
        chips_[i]->setCount(counts[i]);
}

// Takes both callbacks over by move: the message goes into the text binding, the retry callback
// into the click handler. An empty onRetry is allowed and leaves a button that does nothing.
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
    // With box as the context object the connection ends when the box is destroyed, and the
    // captured callback goes with it.
    QObject::connect(retry, &QPushButton::clicked, box, [onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    column->addWidget(retry, 0, Qt::AlignLeft);
    // Takes up the spare height, so the message and button stay at the top.
    column->addStretch(1);
    return box;
}

QWidget* workspaceLoading()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("run_workspace_loading"));
    auto* column = new QVBoxLayout(box);
    // Equal stretches above and below keep the progress circle in the vertical middle at any panel
    // height.
    column->addStretch(1);
    column->addWidget(new CircularProgress(28, 3, QColor()), 0, Qt::AlignCenter);
    column->addStretch(1);
    return box;
}

} // namespace tolvane
