#include "core/widgets/tool_page/tool_run_bar.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/router/kept_focus.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/snack_bar_clearance.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/tool_page/run_focus_keeper.h"
#include "core/widgets/tool_page/tool_page_colors.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

namespace {

// Below these widths the docked bar narrows its sides, then stands its status above the buttons.
constexpr int kCompactWidth = 600;
constexpr int kStackedBelowWidth = 900;

}  // namespace

bool hasWindowFocus(const QWidget* widget)
{
    return widget != nullptr && KeptFocus::inWindowOf(widget) == widget;
}

ToolRunBar::ToolRunBar(Params params, QWidget* parent)
    : QWidget(parent), status_(params.status), run_(params.run)
{
    // A run's outcome is told in a snack bar too: it stays above the start button.
    keepSnackBarsAbove(this);
    auto* column = columnLayout(this, params.margins.value_or(kColumnMargins));
    // With a status the button stands after it in one row, or under it once stacked.
    QBoxLayout* buttonPlace = column;
    if (status_) {
        statusRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
        statusRow_->addWidget(status_, 1);
        column->addLayout(statusRow_);
        buttonPlace = statusRow_;
    }
    // A cancel stands beside the start button, both in one row.
    const bool offersCancel = run_ && params.cancel;
    if (offersCancel) {
        auto* pair = new QHBoxLayout;
        buttonPlace->addLayout(pair);
        buttonPlace = pair;
    }
    if (params.button) {
        start_ = params.button;
        buttonPlace->addWidget(start_);
    } else {
        start_ = appButton(params.variant, run_ ? run_->texts().start : QString(), params.key);
        if (run_ && !run_->texts().glyph.isEmpty()) {
            setButtonGlyph(start_, run_->texts().glyph);
        }
        if (params.buttonHeight > 0) {
            start_->setFixedHeight(params.buttonHeight);
        }
        connect(start_, &QPushButton::clicked, this, [this] {
            if (run_) {
                run_->start();
            }
        });
        buttonPlace->addWidget(start_);
    }
    if (offersCancel) {
        addCancelButton(std::move(*params.cancel), buttonPlace);
    }
    if (status_) {
        setStacked(false);
    }
    if (run_) {
        RunFocusKeeper::follow(*run_);
        connect(run_, &NotifierBase::changed, this, [this] { followRun(); });
        followRun();
    }
}

ToolRunBase* ToolRunBar::run() const
{
    return run_;
}

void ToolRunBar::addCancelButton(Params::CancelButton cancel, QBoxLayout* place)
{
    cancel_ = appButton(cancel.variant, run_->texts().cancel, cancel.key);
    if (!cancel.glyph.isEmpty()) {
        setButtonGlyph(cancel_, cancel.glyph);
    }
    connect(cancel_, &QPushButton::clicked, this, [this, onCancel = std::move(cancel.onCancel)] {
        if (onCancel) {
            onCancel();
        } else if (run_) {
            run_->cancel();
        }
    });
    cancel_->hide();
    place->insertWidget(cancel.beforeStart ? 0 : -1, cancel_);
}

void ToolRunBar::showCancel()
{
    const ToolRunStatus& status = run_->status();
    const bool cancelling = status.phase == ToolRunPhase::cancelling;
    cancel_->setText(cancelling ? tolvane::tr(QStringLiteral("tool_page.run.cancelling"), QStringLiteral("取消中..."))
                                : run_->texts().cancel);
    cancel_->setEnabled(status.cancellable && !cancelling);
    // Not while a dialog or a name is still awaited: there is no work to stop yet.
    cancel_->setVisible(status.phase == ToolRunPhase::running || cancelling);
}

void ToolRunBar::setStacked(bool stacked)
{
    if (!statusRow_) {
        return;
    }
    stacked_ = stacked;
    statusRow_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    statusRow_->setSpacing(stacked ? 10 : 16);
    statusRow_->setStretchFactor(status_, stacked ? 0 : 1);
}

ToolRunBar::ToolRunBar(Docked params, QWidget* parent) : QWidget(parent), docked_(std::move(params)), run_(docked_->run)
{
    setObjectName(QStringLiteral("tool_page_bottom_bar"));
    keepSnackBarsAbove(this);  // as the column form does
    shownRunLook_ = runLook();
    buildDockedButtons();
    // Compact below 600 (narrower sides), stacked below 900: both taken in place.
    auto* form = new WidthForm(this, [](const QWidget& bar) {
        return bar.width() > 0 && bar.width() < kCompactWidth ? 0 : bar.width() < kStackedBelowWidth ? 1 : 2;
    });
    form->follow(this, [this](int taken) { arrange(taken); });
    if (run_) {
        RunFocusKeeper::follow(*run_);
        connect(run_, &NotifierBase::changed, this, [this] { followRun(); });
    }
}

std::pair<bool, bool> ToolRunBar::runLook() const
{
    if (!run_) {
        return {false, false};
    }
    // The busy words and the turning arc once the work is under way, not while its output dialog
    // is open; the button is disabled all the same.
    return {run_->status().isWorking(), run_->status().canStart()};
}

void ToolRunBar::setLabel(const QString& label)
{
    if (!docked_ || docked_->label == label) {
        return;
    }
    docked_->label = label;
    showDockedLook();
}

void ToolRunBar::buildDockedButtons()
{
    buttons_ = new QWidget;
    auto* flow = new FlowLayout(12, 8, buttons_);
    if (docked_->secondaryLabel) {
        secondary_ = appButton(ButtonVariant::outlined, *docked_->secondaryLabel,
                               docked_->secondaryKey.isEmpty() ? QStringLiteral("tool_page_secondary_action") : docked_->secondaryKey);
        connect(secondary_, &QPushButton::clicked, this, [this] {
            if (docked_->onSecondaryPressed) {
                docked_->onSecondaryPressed();
            }
        });
        flow->addWidget(secondary_);
    }
    start_ = appButton(ButtonVariant::filled, QString(), docked_->key);
    // The glyph while the run is not busy, the turning arc in its place while it is.
    glyph_ = run_ ? run_->texts().glyph : QString();
    if (!glyph_.isEmpty()) {
        start_->setIconSize(QSize(ButtonBusyIcon::kIconSize, ButtonBusyIcon::kIconSize));
        watchTheme(start_, this, [this] { showStartGlyph(); });
    }
    connect(start_, &QPushButton::clicked, this, [this] {
        if (run_ && !run_->status().isBusy()) {
            run_->start();
        }
    });
    flow->addWidget(start_);
    showDockedLook();
}

void ToolRunBar::showStartGlyph()
{
    if (!shownRunLook_.first && !glyph_.isEmpty()) {
        start_->setIcon(buttonGlyphIcon(start_, glyph_));
    }
}

void ToolRunBar::showDockedLook()
{
    const auto [busy, mayStart] = shownRunLook_;
    QString label = docked_->label;
    if (run_) {
        label = busy ? run_->texts().busy : label.isEmpty() ? run_->texts().start : label;
    }
    // Words kept from the build, in the language in force now (a switch may have come since).
    start_->setText(textInForce(label));
    if (busy && !busyIcon_) {
        busyIcon_ = new ButtonBusyIcon(start_);
    }
    if (busyIcon_) {
        busyIcon_->setBusy(busy);
    }
    if (!busy && busyIcon_ && glyph_.isEmpty()) {
        start_->setIcon(QIcon());
    }
    if (start_->testAttribute(Qt::WA_WState_Polished)) {
        showStartGlyph();
    }
    start_->setEnabled(!busy && mayStart);
    if (secondary_ && docked_->secondaryWhileBusy) {
        secondary_->setVisible(busy);
    }
}

void ToolRunBar::followRun()
{
    if (!run_) {
        return;
    }
    const bool busy = run_->status().isBusy();
    // A start button that is disabled or drawn anew hands its focus on to the next control (a
    // Clear or Reselect beside it, which a Space press would run): the bar holds the focus
    // meanwhile and gives it back to the start button once the run is over. The focus is read as
    // its window keeps it, not as the application does: a press of the mouse gives the button the
    // focus without making its window the active one (no window manager does it, or a dialog that
    // just closed left none active), and Qt hands that focus on all the same.
    if (busy && start_ && hasWindowFocus(start_)) {
        holdsFocus_ = true;
    }
    // A cancel that hides or is disabled now (cancelling, or the run's end) would hand the focus
    // on as the start button does: the bar takes it first.
    const ToolRunStatus& status = run_->status();
    const bool cancelStays = busy && status.phase == ToolRunPhase::running && status.cancellable;
    if (holdsFocus_ && ((busy && hasWindowFocus(start_)) || (hasWindowFocus(cancel_) && !cancelStays))) {
        setFocus(Qt::OtherFocusReason);
    }
    showRun();
    // While the cancel is offered it is the one control of the run a key press may want.
    if (busy && holdsFocus_ && hasWindowFocus(this) && cancel_ && !cancel_->isHidden() && cancel_->isEnabled()) {
        cancel_->setFocus(Qt::OtherFocusReason);
    }
    if (!busy && holdsFocus_) {
        holdsFocus_ = false;
        if (hasWindowFocus(this) && start_ && start_->isEnabled()) {
            start_->setFocus(Qt::OtherFocusReason);
        }
    }
}

void ToolRunBar::showRun()
{
    if (!docked_) {
        const ToolRunStatus& status = run_->status();
        if (cancel_) {
            showCancel();
        }
        if (auto* own = qobject_cast<ToolRunButton*>(start_)) {
            own->setProcessing(status.isWorking());
            own->setAction(status.canStart() ? std::function<void()>([run = run_] {
                if (run) {
                    run->start();
                }
            })
                                             : std::function<void()>());
            return;
        }
        start_->setText(textInForce(status.isWorking() ? run_->texts().busy : run_->texts().start));
        const QString& busyGlyph = run_->texts().busyGlyph;
        if (!busyGlyph.isEmpty()) {
            setButtonGlyph(start_, status.isWorking() ? busyGlyph : run_->texts().glyph);
        }
        start_->setEnabled(status.canStart());
        return;
    }
    const std::pair<bool, bool> look = runLook();
    if (look == shownRunLook_) {
        return;
    }
    shownRunLook_ = look;
    showDockedLook();
}

void ToolRunBar::arrange(int form)
{
    const bool stacked = form < 2;
    stacked_ = stacked;
    const int side = form == 0 ? 12 : 16;
    layOutAgain(this, [&] {
        if (stacked) {
            auto* column = columnLayout(this, {side, 12, side, 12}, 12);
            if (docked_->status) {
                column->addWidget(docked_->status);
            }
            column->addWidget(buttons_, 0, Qt::AlignRight);
        } else {
            auto* row = rowLayout(this, {side, 12, side, 12}, 16);
            if (docked_->status) {
                row->addWidget(docked_->status, 1);
            } else {
                row->addStretch(1);
            }
            row->addWidget(buttons_, 0, Qt::AlignRight | Qt::AlignVCenter);
        }
    });
}

void ToolRunBar::paintEvent(QPaintEvent* event)
{
    if (!docked_) {
        QWidget::paintEvent(event);
        return;
    }
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), cardColor(theme));
    QColor shade = theme.colorScheme.shadow;
    shade.setAlphaF(0.05);
    painter.fillRect(QRect(0, 0, width(), 3), shade);
    painter.fillRect(QRect(0, 0, width(), 1), dividerColor(theme));
}

}  // namespace tolvane
