#include "features/shell/presentation/widgets/transfer_ticker.h"

#include "core/async/clock.h"
#include "core/i18n/tr.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"
#include "features/shell/presentation/widgets/transfer_status_row.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace tolvane {

namespace {
constexpr int kHorizontalPadding = 8;
constexpr int kVerticalPadding = 3;
constexpr int kMaxWidth = 320;
constexpr int kRowHeight = 20;
constexpr int kRadius = 6;
constexpr double kTintOpacity = 0.08;

// Slides `row` from `fromY` to `toY` while fading it from `fromOpacity`; deletes it at the end
// when `discard`.
void slide(QWidget* row, int fromY, int toY, double fromOpacity, bool discard)
{
    auto* effect = new QGraphicsOpacityEffect(row);
    row->setGraphicsEffect(effect);
    auto* group = new QParallelAnimationGroup(row);
    auto* move = new QPropertyAnimation(row, "pos", group);
    move->setDuration(TransferTicker::transitionMs);
    move->setStartValue(QPoint(0, fromY));
    move->setEndValue(QPoint(0, toY));
    move->setEasingCurve(QEasingCurve::OutCubic);
    auto* fade = new QPropertyAnimation(effect, "opacity", group);
    fade->setDuration(TransferTicker::transitionMs);
    fade->setStartValue(fromOpacity);
    fade->setEndValue(1.0 - fromOpacity);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(group, &QAbstractAnimation::finished, row, [row, discard] {
        if (discard) {
            row->deleteLater();
        } else {
            row->setGraphicsEffect(nullptr);
        }
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
}  // namespace

TransferTicker::TransferTicker(ProviderContainer& scope, std::function<void()> openTaskMonitor, QWidget* parent)
    : QAbstractButton(parent), scope_(scope), viewport_(new QWidget(this))
{
    setObjectName(QStringLiteral("status_bar_transfer_ticker"));
    setAccessibleName(tolvane::tr(QStringLiteral("task_monitor.status_bar.view_transfer_tasks")));
    setCursor(Qt::PointingHandCursor);
    setMaximumWidth(kMaxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kRowHeight + 2 * kVerticalPadding);
    connect(this, &QAbstractButton::clicked, this, [open = std::move(openTaskMonitor)] {
        if (open) {
            open();
        }
    });
    subscriptions_.push_back(scope_.listen(lanTransferGroupsProvider, this, [this] { rebuild(); }));
    subscriptions_.push_back(scope_.listen(kbIngestGroupsProvider, this, [this] { rebuild(); }));
    watchTheme(this, [this] {
        rowIdentity_.clear();
        rebuild();
    });
    rebuild();
}

std::optional<TransferStatusLine> TransferTicker::shownLine() const
{
    if (row_ == nullptr || visible_.isEmpty()) {
        return std::nullopt;
    }
    return row_->line();
}

QSize TransferTicker::sizeHint() const
{
    const int content = row_ != nullptr ? row_->sizeHint().width() : 0;
    return {qMin(kMaxWidth, content + 2 * kHorizontalPadding), kRowHeight + 2 * kVerticalPadding};
}

void TransferTicker::rebuild()
{
    const TransferLineColors colors{themeOf(this).colorScheme.primary, themeOf(this).colorScheme.tertiary,
                                    statusVisual(this).warning, statusVisual(this).success};
    QList<TransferStatusLine> lines = buildLanLines(scope_.read(lanTransferGroupsProvider).state(), colors);
    lines.append(buildKBLines(scope_.read(kbIngestGroupsProvider).state(), colors));
    visible_ = filterVisibleLines(lines, limiter_);
    const int count = static_cast<int>(visible_.size());
    const bool hasTerminal = std::any_of(visible_.begin(), visible_.end(),
                                         [](const TransferStatusLine& line) { return line.isTerminal; });
    ensureTimer(count, hasTerminal);

    if (count == 0) {
        setVisible(false);
        return;
    }
    const int position = ((index_ % count) + count) % count;
    const TransferStatusLine& line = visible_.at(position);
    markLineDisplayed(line);
    showRow(line, position);
    if (parentWidget() != nullptr) {  // never pop up as a window of its own
        setVisible(true);
    }
    // A new size hint lays the status bar out again, and that reaches the whole window: only
    // when the hint has changed, not on every progress step.
    const QSize hint = sizeHint();
    if (hint != laidOutHint_) {
        laidOutHint_ = hint;
        updateGeometry();
    }
    update();
}

void TransferTicker::ensureTimer(int lineCount, bool hasTerminal)
{
    if (lineCount > 1 || hasTerminal) {
        if (timer_.isActive() && timerLineCount_ == lineCount && timerHasTerminal_ == hasTerminal) {
            return;
        }
        timer_.cancel();
        timerLineCount_ = lineCount;
        timerHasTerminal_ = hasTerminal;
        timer_ = clock().periodic(rotationIntervalMs, this, [this] { onTick(); });
        return;
    }
    timer_.cancel();
    timerLineCount_.reset();
    timerHasTerminal_ = false;
    index_ = 0;
}

void TransferTicker::onTick()
{
    const int count = timerLineCount_.value_or(0);
    ++tick_;
    index_ = count < 2 ? 0 : (index_ + 1) % count;
    rebuild();
}

void TransferTicker::markLineDisplayed(const TransferStatusLine& line)
{
    if (line.isTerminal) {
        limiter_.markDisplayed(line.displayKey(), tick_);
    }
}

void TransferTicker::showRow(const TransferStatusLine& line, int position)
{
    const int count = static_cast<int>(visible_.size());
    const QString identity = QString::number(position) + QLatin1Char('-') + line.label;
    if (row_ != nullptr && identity == rowIdentity_) {
        // The same line moved on (its progress, its detail): updated where it is, so that a row
        // still sliding in is not replaced by one drawn over the row sliding out.
        row_->setLine(line, count);
        return;
    }
    auto* next = new TransferStatusRow(line, count, viewport_);
    next->setGeometry(0, 0, viewport_->width(), kRowHeight);
    if (row_ != nullptr) {
        slide(row_, 0, -kRowHeight, 1.0, true);
        slide(next, kRowHeight, 0, 0.0, false);
    }
    next->show();
    row_ = next;
    rowIdentity_ = identity;
}

void TransferTicker::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    viewport_->setGeometry(kHorizontalPadding, kVerticalPadding, width() - 2 * kHorizontalPadding, kRowHeight);
    viewport_->setFixedHeight(kRowHeight);
    if (row_ != nullptr) {
        row_->resize(viewport_->width(), kRowHeight);
    }
}

void TransferTicker::paintEvent(QPaintEvent*)
{
    if (row_ == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = row_->line().color;
    tint.setAlphaF(kTintOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(rect(), kRadius, kRadius);
}

}  // namespace tolvane
