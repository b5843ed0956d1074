/*
 * Lays out back, the step marks and next in one bar, and derives all of it from the step and busy
 * flag passed to setStep(). The bar does not change the step itself: clicks go out as
 * backRequested and nextRequested, and the owner answers with setStep(). Mark widths are set
 * there, while colours come from applyLook(), which also runs on theme changes and on show.
 */
#include "features/onboarding/presentation/pages/onboarding_controls.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/app_icons.h"
#include "core/widgets/feedback/snack_bar_clearance.h"
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A narrow mark is 8 by 8, so the 4px corner radius in applyLook() makes it a circle and the wide
// one a pill. A change of height needs that radius changed with it.
constexpr int kMarkHeight = 8;
constexpr int kWideMark = 24;
constexpr int kNarrowMark = 8;

// Keeps the alpha despite the name: opaque black becomes #ff000000, a form Qt style sheets read.
QString rgb(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

}  // namespace

// Members are initialised in the order the class declares them, so progress_ has to stay declared
// before label_, and both buttons before hold_.
OnboardingControls::OnboardingControls(QWidget* parent)
    : QFrame(parent),
      back_(appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("onboarding.back"), QStringLiteral("返回")),
                      QStringLiteral("onboarding_back"), this)),
      next_(appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("onboarding.next"), QStringLiteral("下一步")),
                      QStringLiteral("onboarding_next"), this)),
      progress_(new QWidget(this)), label_(new QLabel(progress_)), hold_(new BusyFocusHold(this, {next_, back_}))
{
    setObjectName(QStringLiteral("onboarding_controls"));
    // A message a step shows (the resources found ready) rises above the step marks and buttons.
    keepSnackBarsAbove(this);
    setButtonIcon(back_, AppIcon::arrowBack);
    setButtonIcon(next_, AppIcon::arrowForward, IconPlacement::trailing);
    next_->setDefault(true);
    progress_->setObjectName(QStringLiteral("onboarding_progress"));

    auto* row = rowLayout(this, {32, 12, 32, 12});
    auto* left = new QWidget(this);
    auto* leftLayout = rowLayout(left, {0, 0, 0, 0});
    leftLayout->addWidget(back_);
    leftLayout->addStretch();
    auto* right = new QWidget(this);
    auto* rightLayout = rowLayout(right, {0, 0, 0, 0});
    rightLayout->addStretch();
    rightLayout->addWidget(next_);
    // Three parts of equal stretch keep the marks in the middle. The buttons sit in wrapper
    // widgets that stay visible when a button is hidden, so the marks do not shift when back or
    // next disappears.
    row->addWidget(left, 1);
    row->addWidget(progress_, 1);
    row->addWidget(right, 1);

    auto* progressColumn = columnLayout(progress_, {0, 0, 0, 0}, 4);
    auto* marksRow = rowLayout(4);
    marksRow->addStretch();
    for (int i = 0; i < kOnboardingStepCount; ++i) {
        auto* mark = new QFrame(progress_);
        mark->setFixedHeight(kMarkHeight);
        marks_.append(mark);
        marksRow->addWidget(mark);
    }
    marksRow->addStretch();
    progressColumn->addLayout(marksRow);
    label_->setAlignment(Qt::AlignHCenter);
    label_->setTextFormat(Qt::PlainText);
    progressColumn->addWidget(label_);

    connect(back_, &QPushButton::clicked, this, &OnboardingControls::backRequested);
    connect(next_, &QPushButton::clicked, this, &OnboardingControls::nextRequested);
    // The stored dark choice is read after the first page shows: the bar follows the move.
    watchTheme(this, [this] { applyLook(); });
    setStep(OnboardingStep::welcome, false);
}

int OnboardingControls::currentMark() const
{
    return onboardingStepIndex(step_);
}

// A call with busy true has to be followed by one with busy false, which enables the buttons and
// releases the focus hold.
void OnboardingControls::setStep(OnboardingStep step, bool busy)
{
    // Taken before step_ is overwritten; it keeps a mere change of busy on the same step from
    // being announced.
    const bool changed = step != step_;
    step_ = step;
    // Held before the buttons are hidden or disabled, as either would make Qt move the focus away.
    if (busy) {
        hold_->hold();
    }
    back_->setVisible(step != OnboardingStep::welcome);
    back_->setEnabled(!busy);
    next_->setVisible(step == OnboardingStep::welcome || step == OnboardingStep::storageExplanation);
    next_->setEnabled(!busy);
    if (!busy) {
        hold_->release();
    }
    // Steps count from 0 in the code and from 1 in the text: index 2 reads as step 3.
    const QString text = tolvane::tr(QStringLiteral("onboarding.progress"), QStringLiteral("第 {current} 步，共 {total} 步"),
                                     {{QStringLiteral("current"), onboardingStepIndex(step) + 1},
                                      {QStringLiteral("total"), kOnboardingStepCount}});
    label_->setText(text);
    progress_->setAccessibleName(text);
    for (int i = 0; i < marks_.size(); ++i) {
        marks_[i]->setFixedWidth(i == onboardingStepIndex(step) ? kWideMark : kNarrowMark);
    }
    applyLook();
    if (changed && isVisible()) {
        QAccessibleEvent announce(progress_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&announce);
    }
}

void OnboardingControls::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The window's width decides, not the bar's own. A compact window hides the step text, but
    // progress_ keeps it as its accessible name, so it can still be read out.
    const bool compact = Breakpoints::isCompact(window()->width());
    const int side = compact ? 16 : 32;
    layout()->setContentsMargins(side, 12, side, 12);
    label_->setVisible(!compact);
}

void OnboardingControls::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    applyLook();
}

void OnboardingControls::applyLook()
{
    const ColorScheme& scheme = themeOf(this).colorScheme;
    // An unset outline colour falls back to onSurface, so the top border and the narrow marks
    // still get a colour.
    const QColor divider = scheme.outlineVariant.isValid() ? scheme.outlineVariant : scheme.onSurface;
    // Only a changed sheet is set: setting one restyles the widget, which calls this again.
    const QString sheet = QStringLiteral("QFrame#onboarding_controls { background: %1; border-top: 1px solid %2; }")
                              .arg(rgb(scheme.surface), rgb(divider));
    if (styleSheet() != sheet) {
        setStyleSheet(sheet);
    }
    for (int i = 0; i < marks_.size(); ++i) {
        const QColor colour = i == onboardingStepIndex(step_) ? scheme.primary : divider;
        const QString markSheet = QStringLiteral("background: %1; border-radius: 4px;").arg(rgb(colour));
        if (marks_[i]->styleSheet() != markSheet) {
            marks_[i]->setStyleSheet(markSheet);
        }
    }
}

}  // namespace tolvane
