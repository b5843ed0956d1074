/*
 * Shows a progress report and keeps its elapsed time moving between reports. The seconds shown are
 * the report's own time plus a local count, held as finished ticks in countedMs_ and a running
 * spell that began at countingSinceMs_. setProgress() decides whether that count restarts, goes on
 * or stops, and a single-shot timer redraws at each tick while the panel is visible. A redraw
 * discards the content and builds it anew from the stored report and the failed flag, so pointers
 * to its labels must not be kept.
 */
#include "core/startup/progress/startup_progress_panel.h"

#include "core/async/clock.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kRadius = 16;
constexpr int kPadding = 16;
constexpr int kIndicatorSize = 24;
constexpr double kIndicatorStroke = 2;
constexpr int kIconGap = 12;
constexpr int kSectionGap = 12;
constexpr int kNoteGap = 8;
constexpr int kListSpacing = 4;
constexpr int kCheckSize = 16;
constexpr int kCheckGap = 8;

QString stepTitle(StartupStep step)
{
    return tolvane::tr(QStringLiteral("startup_progress.") + startupStepName(step));
}

QHBoxLayout* iconRow(QWidget* icon, int gap, QWidget* text)
{
    auto* row = rowLayout({0, 0, 0, 0}, gap);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(text, 1);
    return row;
}

}  // namespace

StartupProgressPanel::StartupProgressPanel(StartupProgress progress, bool failed, QWidget* parent)
    : QWidget(parent), progress_(std::move(progress)), failed_(failed), content_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("startup_progress"));
    content_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    content_->setSpacing(0);
    // The count has to start before the first rebuild, which reads it. The panel is not visible
    // yet, so no timer is set here; showEvent() does that.
    renewCount();
    rebuild();
}

// The caller's failed flag overrules the report: once it is set, a report still marked running
// neither counts on nor shows the activity indicator.
bool StartupProgressPanel::isRunning() const
{
    return !failed_ && progress_.state == StartupState::running;
}

bool StartupProgressPanel::hasFailedLook() const
{
    return failed_ || progress_.state == StartupState::failed;
}

// Counts whole ticks only: with a tick of one second, 2700 ms into a spell add 2000. The number
// therefore moves at the moments the redraw timer aims for.
qint64 StartupProgressPanel::localElapsedMs() const
{
    if (!countingSinceMs_) {
        return countedMs_;
    }
    const qint64 spell = clock().nowMs() - *countingSinceMs_;
    return countedMs_ + spell / kTickMs * kTickMs;
}

qint64 StartupProgressPanel::shownElapsedSeconds() const
{
    // Whole seconds, rounded down: a reported 1600 ms shows as 1 and becomes 2 after one local
    // second.
    return (progress_.elapsed.count() + localElapsedMs()) / 1000;
}

void StartupProgressPanel::setProgress(StartupProgress progress, bool failed)
{
    // The comparisons need the old values, so they come before progress_ and failed_ are
    // overwritten.
    const bool newReport = progress.operationId != progress_.operationId ||
        progress.sequence != progress_.sequence;
    const bool lookChanged = failed != failed_ || progress.state != progress_.state;
    const bool changed = !(progress == progress_) || failed != failed_;
    progress_ = std::move(progress);
    failed_ = failed;
    // A new report brings its own elapsed time, so the local count starts from zero. Otherwise
    // time would count twice: after a report of 5 s and 3 s counted here, a report of 8 s would
    // show 11. The running spell is cleared too, or renewCount() would add its ticks back.
    if (newReport) {
        countingSinceMs_.reset();
        countedMs_ = 0;
        renewCount();
    } else if (lookChanged) {
        // The same report with another state or failed flag keeps its finished ticks: a failure
        // after 3 s of local counting freezes those 3 s instead of dropping them.
        renewCount();
    }
    // A repeat of the same report and flag leaves the widgets and the running count untouched.
    if (changed) {
        rebuild();
    }
}

// Closes the current spell and opens a new one if the panel still counts. The finished ticks must
// be taken over while the old start is known, so countingSinceMs_ is cleared only after that.
void StartupProgressPanel::renewCount()
{
    // A spell's part tick is dropped, as a restarted one-second tick would drop it.
    countedMs_ = localElapsedMs();
    countingSinceMs_.reset();
    if (isRunning()) {
        countingSinceMs_ = clock().nowMs();
    }
    scheduleRedraw();
}

// Sets the timer for the next tick boundary and not for a full tick from now, so late redraws do
// not add up: 2300 ms into a spell, with a tick of one second, it waits 700. Cancelling first
// leaves at most one redraw pending; a stopped count or a hidden panel has none.
void StartupProgressPanel::scheduleRedraw()
{
    redraw_.cancel();
    if (!countingSinceMs_ || !isVisible()) {
        return;
    }
    const qint64 intoTick = (clock().nowMs() - *countingSinceMs_) % kTickMs;
    redraw_ = clock().singleShot(kTickMs - intoTick, this, [this] {
        rebuild();
        scheduleRedraw();
    });
}

void StartupProgressPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A stopped count cannot have moved, and setProgress() rebuilds a hidden panel too, so there
    // is nothing to catch up on.
    if (countingSinceMs_) {
        // The count went on while hidden: show where it stands now.
        rebuild();
        scheduleRedraw();
    }
}

void StartupProgressPanel::hideEvent(QHideEvent* event)
{
    // Only the timer stops. countingSinceMs_ stays, so the time spent hidden still counts.
    redraw_.cancel();
    QWidget::hideEvent(event);
}

void StartupProgressPanel::rebuild()
{
    clearLayout(content_);
    // Header: activity indicator or outcome icon, then the current step.
    QWidget* indicator = nullptr;
    // Running already excludes both kinds of failure, so what remains for the last branch is a
    // succeeded report without the failed flag.
    if (isRunning()) {
        indicator = new CircularProgress(kIndicatorSize, kIndicatorStroke,
                                         schemeColorOf(&ColorScheme::primary), this);
    } else if (hasFailedLook()) {
        indicator = new IconLabel(AppIcon::error, kIndicatorSize,
                                  [](const ThemeData& theme) { return theme.colorScheme.error; }, this);
    } else {
        indicator = new IconLabel(AppIcon::checkCircle, kIndicatorSize, schemeColorOf(&ColorScheme::primary), this);
    }
    indicator->setObjectName(QStringLiteral("startup_progress_indicator"));
    QLabel* step = themedLabel(stepTitle(progress_.step), styleLook(&TextTheme::titleMedium, onSurface()),
                               QStringLiteral("startup_progress_step"));
    step->setAccessibleName(step->text());
    content_->addLayout(iconRow(indicator, kIconGap, step));
    // A live region: assistive technology announces each new step.
    QAccessibleEvent announce(step, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&announce);

    content_->addSpacing(kSectionGap);
    // The running test matters when the failed flag is set on a report that still lists active
    // steps: they are no longer shown as in progress.
    if (isRunning() && !progress_.activeSteps.empty()) {
        content_->addWidget(themedLabel(tolvane::tr(QStringLiteral("startup_progress.in_progress"),
                                           QStringLiteral("正在进行")),
                                        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        for (const StartupStep active : progress_.activeSteps) {
            content_->addSpacing(kListSpacing);
            content_->addWidget(themedLabel(stepTitle(active), styleLook(&TextTheme::bodyMedium, onSurface()),
                                            QStringLiteral("startup_progress_active")));
        }
        content_->addSpacing(kSectionGap);
    }

    // Read once, so the elapsed text and the test for the taking-longer note use the same number
    // even if a tick passes in between.
    const qint64 seconds = shownElapsedSeconds();
    content_->addWidget(themedLabel(tolvane::tr(QStringLiteral("startup_progress.elapsed"),
                                       QStringLiteral("已用时 {seconds} 秒"), {{QStringLiteral("seconds"), seconds}}),
                                    styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                    QStringLiteral("startup_progress_elapsed")));

    if (hasFailedLook()) {
        content_->addSpacing(kNoteGap);
        content_->addWidget(themedLabel(tolvane::tr(QStringLiteral("startup_progress.failed"),
                                           QStringLiteral("启动未完成")),
                                        styleLook(&TextTheme::bodyMedium, onSurface()),
                                        QStringLiteral("startup_progress_failed")));
    } else if (isRunning() && seconds >= kTakingLongerSeconds) {
        content_->addSpacing(kNoteGap);
        content_->addWidget(themedLabel(tolvane::tr(QStringLiteral("startup_progress.taking_longer"),
                                           QStringLiteral("比平时耗时更长，请稍候")),
                                        styleLook(&TextTheme::bodyMedium, onSurface()),
                                        QStringLiteral("startup_progress_taking_longer")));
    }

    if (!progress_.completedSteps.empty()) {
        content_->addSpacing(kSectionGap);
        const auto& done = progress_.completedSteps;
        // Shows only the end of the list, in the report's order: with a limit of 5, a list of 8
        // would start at index 3. The comparison comes first because the unsigned subtraction
        // would wrap around for a shorter list.
        const size_t first = done.size() > size_t(kShownCompletedSteps) ? done.size() - kShownCompletedSteps : 0;
        for (size_t i = first; i < done.size(); ++i) {
            if (i > first) {
                content_->addSpacing(kListSpacing);
            }
            auto* check = new IconLabel(AppIcon::checkCircle, kCheckSize, schemeColorOf(&ColorScheme::primary), this);
            QLabel* title = themedLabel(stepTitle(done[i]), styleLook(&TextTheme::bodySmall, onSurface()),
                                        QStringLiteral("startup_progress_completed"));
            content_->addLayout(iconRow(check, kCheckGap, title));
        }
    }
    update();
}

void StartupProgressPanel::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = themeOf(this).colorScheme;
    // A scheme that leaves surfaceContainerLow unset falls back to surface. The theme is looked up
    // at each paint, so a repaint is enough to pick up new colours for the background.
    const QColor fill = scheme.surfaceContainerLow.isValid() ? scheme.surfaceContainerLow : scheme.surface;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), kRadius, fill);
}

}  // namespace tolvane
