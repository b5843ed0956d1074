/*
 * Shows a task's progress as a message, a percentage and a bar, with an optional spinner beside
 * them. Built with a message and a fraction, the block changes when its setters are called; built
 * with a run, follow() feeds the same setters from the run's status at every change and adds a
 * cancel button once one is offered. Both constructors call build() first, because the setters
 * write straight into the widgets it makes. The style's layout decides where the percentage stands
 * and whether the bar stays when the fraction is unknown.
 */
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/tool_page/tool_run_progress.h"

#include "core/labels/format_utils.h"
#include "core/theme/theme_data.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/tool_page/run_focus_keeper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvane {

ToolRunProgressStyle percentAtEndProgressStyle()
{
    return {.layout = ToolRunProgressLayout::percentAtEnd, .spacing = 8};
}

namespace {

constexpr double kSpinnerStroke = 3;
constexpr int kSpinnerGap = 12;  // between the spinner and the texts
constexpr int kBarHeightUnder = 4;
constexpr int kBarHeightAtEnd = 8;

bool percentAtEnd(const ToolRunProgressStyle& style)
{
    return style.layout == ToolRunProgressLayout::percentAtEnd;
}

TextLookFn percentLook(const ToolRunProgressStyle& style)
{
    if (percentAtEnd(style)) {
        return styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) { return theme.colorScheme.primary; }, 1.0, 700);
    }
    return styleLook(&TextTheme::bodySmall, onSurfaceVariant());
}

}  // namespace

QString ToolRunProgressBlock::percentText(double fraction)
{
    // NaN is tested first because std::clamp would let it through. Out of range values are held at
    // the ends: 1.2 reads as 1.0, -0.1 as 0.
    return std::isnan(fraction) ? QString() : formatPercent(std::clamp(fraction, 0.0, 1.0));
}

ToolRunProgressBlock::ToolRunProgressBlock(ToolRunProgressStyle style, const QString& message,
                                           std::optional<double> fraction, const QString& keys, QWidget* parent)
    : QWidget(parent), style_(std::move(style)), keys_(keys)
{
    build(message);
    setProgress(fraction);
}

ToolRunProgressBlock::ToolRunProgressBlock(ToolRunProgressStyle style, ToolRunBase& run, const QString& keys,
                                           QWidget* parent)
    : QWidget(parent), style_(std::move(style)), keys_(keys), run_(&run)
{
    build(run.texts().progress);
    RunFocusKeeper::follow(run);
    connect(&run, &NotifierBase::changed, this, [this] { follow(); });
    // The signal tells of later changes only; this call shows the state the run is in already.
    follow();
}

void ToolRunProgressBlock::build(const QString& message)
{
    setObjectName(toolPartKey(keys_, u"progress"));
    auto* column = columnLayout(this, style_.padding, style_.spacing);
    auto* row = rowLayout(kSpinnerGap);
    if (style_.spinner > 0) {
        row->addWidget(new CircularProgress(style_.spinner, kSpinnerStroke, schemeColorOf(&ColorScheme::primary)));
    }
    auto* texts = new QVBoxLayout;
    auto* line = new QHBoxLayout;
    message_ = themedLabel(message, style_.messageLook ? style_.messageLook : styleLook(&TextTheme::bodyMedium, onSurface()));
    line->addWidget(message_, 1);
    // Made empty in either layout; setProgress() fills it or hides it, so it needs no null check
    // there.
    percent_ = themedLabel(QString(), percentLook(style_), toolPartKey(keys_, u"progress_percent"));
    if (percentAtEnd(style_)) {
        line->addWidget(percent_);
    }
    texts->addLayout(line);
    if (!percentAtEnd(style_)) {
        texts->addWidget(percent_);
    }
    // The stretch gives the texts the spare width, which puts a cancel button added later at the
    // row's far end.
    row->addLayout(texts, 1);
    // This row has to stay the column's first item and a QHBoxLayout: follow() finds it again by
    // that position and casts it without a check.
    column->addLayout(row);
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    bar_->setFixedHeight(percentAtEnd(style_) ? kBarHeightAtEnd : kBarHeightUnder);
    column->addWidget(bar_);
}

void ToolRunProgressBlock::setProgress(std::optional<double> fraction)
{
    // No fraction and NaN both count as unknown. The percentage then hides, while the bar stays
    // only in the percentAtEnd layout, where it runs without an end.
    const bool known = fraction && !std::isnan(*fraction);
    percent_->setVisible(known);
    bar_->setVisible(known || percentAtEnd(style_));
    if (!known) {
        bar_->setRange(0, 0);  // a running bar
        return;
    }
    const double shown = std::clamp(*fraction, 0.0, 1.0);
    percent_->setText(percentText(shown));
    // Set again at each known fraction, as an unknown one before it leaves the range at 0 to 0,
    // which Qt draws as a busy bar. A fraction of 0.5 then fills half of kBarSteps, and 1.3,
    // clamped to 1.0, fills it all.
    bar_->setRange(0, kBarSteps);
    bar_->setValue(int(std::lround(shown * kBarSteps)));
}

void ToolRunProgressBlock::setMessage(const QString& message)
{
    message_->setText(message);
}

QString ToolRunProgressBlock::shownPercent() const
{
    // isHidden() tells whether the label itself was hidden, so the text is still returned while
    // the block or its window is not on screen.
    return percent_->isHidden() ? QString() : percent_->text();
}

void ToolRunProgressBlock::follow()
{
    if (!run_) {
        return;
    }
    const ToolRunStatus& status = run_->status();
    // The whole block goes away when the run is not working; the lines below still update it while
    // hidden.
    setVisible(status.isWorking());
    setMessage(status.progress.text.isEmpty() ? run_->texts().progress : status.progress.text);
    setProgress(status.progress.fraction);
    // A run without a cancel text gets no button, even when its status is cancellable.
    const bool offered = status.cancellable && !run_->texts().cancel.isEmpty();
    // Made at the first offer and kept from then on: later changes only show or hide it, so the
    // row never gets a second one.
    if (offered && !cancel_) {
        cancel_ = appButton(ButtonVariant::text, run_->texts().cancel, toolPartKey(keys_, u"progress_cancel"));
        connect(cancel_, &QPushButton::clicked, this, [this] {
            if (run_) {
                run_->cancel();
            }
        });
        static_cast<QHBoxLayout*>(layout()->itemAt(0)->layout())->addWidget(cancel_, 0, Qt::AlignVCenter);
    }
    if (cancel_) {
        cancel_->setVisible(offered);
    }
}

void ToolRunProgressBlock::paintEvent(QPaintEvent* event)
{
    if (!style_.box) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Qt paints a parent before its child widgets, so the box lies under the texts and the bar.
    paintToolBox(painter, QRectF(rect()), *style_.box, themeOf(this));
}

}  // namespace tolvane
