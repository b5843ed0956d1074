/*
 * Shows one of two forms in the same row, a lone send button or a guidance and stop pair,
 * according to the last Inputs given to setInputs. The constructor builds both forms and then
 * calls setInputs with the defaults, which hides the pair. Later calls store the state, switch
 * visibility and enablement, and leave the rest to placeSpinner and fadeIn. A click changes
 * nothing here: it leaves as a signal, and the buttons change only when setInputs is called again.
 */
#include "features/chat/presentation/composer/send_stop_button.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QToolButton>

namespace tolvane {
namespace {

constexpr int kSwitchMilliseconds = 160;
constexpr int kButtonGap = 6;
constexpr double kSpinnerDiameter = 16;
constexpr double kSpinnerStroke = 2;

} // namespace

SendStopButton::SendStopButton(QWidget* parent) : QWidget(parent)
{
    auto* stack = rowLayout(this, {0, 0, 0, 0}, 0);

    send_ = appIconButton(IconButtonVariant::filled, QStringLiteral("arrow_upward"),
        tolvane::tr(QStringLiteral("chat.input.send"), QStringLiteral("发送")), QStringLiteral("send"));
    generatingRow_ = new QWidget;
    generatingRow_->setObjectName(QStringLiteral("steer-and-stop"));
    auto* row = rowLayout(generatingRow_, {0, 0, 0, 0}, kButtonGap);
    steer_ = appIconButton(IconButtonVariant::tonal, QStringLiteral("arrow_upward"),
        tolvane::tr(QStringLiteral("chat.input.send_guidance"), QStringLiteral("向运行中的任务发送指引")), QStringLiteral("steer"));
    // The spinner reads its colour from the theme in force as it paints.
    steerSpinner_ = new CircularProgress(kSpinnerDiameter, kSpinnerStroke,
        [](const ThemeData& theme) { return theme.colorScheme.onSecondaryContainer; }, steer_);
    steerSpinner_->hide();
    stop_ = appIconButton(IconButtonVariant::filled, QStringLiteral("stop"),
        tolvane::tr(QStringLiteral("chat.input.stop"), QStringLiteral("停止")), QStringLiteral("stop"));
    row->addWidget(steer_);
    row->addWidget(stop_);
    stack->addWidget(send_);
    stack->addWidget(generatingRow_);
    watchTheme(this, [this] {
        // The sheet holds fixed colour names, so it has to be rebuilt for a new theme; the spinner
        // needs only a repaint.
        const auto& scheme = themeOf(this).colorScheme;
        stop_->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; border-radius: 20px; }")
                                 .arg(scheme.error.name(), scheme.onError.name()));
        steerSpinner_->update();
    });

    connect(send_, &QToolButton::clicked, this, &SendStopButton::sendRequested);
    // Guidance shares the send signal: a receiver cannot tell the two buttons apart by it and has
    // to know from its own state whether a run is generating.
    connect(steer_, &QToolButton::clicked, this, &SendStopButton::sendRequested);
    connect(stop_, &QToolButton::clicked, this, &SendStopButton::stopRequested);
    setInputs({});
}

void SendStopButton::setInputs(const Inputs& inputs)
{
    // Compared before inputs_ is overwritten; afterwards the two would always be equal and nothing
    // would fade in.
    const bool formChanged = inputs.generating != inputs_.generating;
    inputs_ = inputs;
    send_->setVisible(!inputs.generating);
    generatingRow_->setVisible(inputs.generating);
    send_->setEnabled(inputs.canSend);
    steer_->setEnabled(inputs.hasActiveRun && inputs.canSend && !inputs.submittingGuidance);
    stop_->setEnabled(true);
    // The spinner stands in for the glyph while guidance is on its way.
    steer_->setText(inputs.submittingGuidance ? QString() : QStringLiteral("arrow_upward"));
    placeSpinner();
    // Only a change the user watches fades in; a composer built mid-run shows its buttons at once.
    if (formChanged && isVisible()) {
        fadeIn(inputs.generating ? generatingRow_ : static_cast<QWidget*>(send_));
    }
}

void SendStopButton::placeSpinner()
{
    // The spinner is a child of the button but in no layout, so it is centred by hand: 16 wide in
    // a button 40 wide, it goes to x = 12. Its visibility comes from inputs_, which setInputs must
    // have stored by now.
    steerSpinner_->move((steer_->width() - steerSpinner_->width()) / 2, (steer_->height() - steerSpinner_->height()) / 2);
    steerSpinner_->setVisible(inputs_.submittingGuidance);
}

void SendStopButton::fadeIn(QWidget* form)
{
    auto* effect = new QGraphicsOpacityEffect(form);
    form->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", form);
    fade->setDuration(kSwitchMilliseconds);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The widget owns its effect, so clearing it also deletes it, and the form paints directly
    // again.
    connect(fade, &QPropertyAnimation::finished, form, [form] { form->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace tolvane
