#include "core/widgets/tool_page/run_wait_card.h"

#include "core/layout/app_layout_constraints.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

namespace {

constexpr double kCardMaxWidth = 560;
constexpr double kSideRoom = 40;
// The spinner's ring: thinner on the compact card's smaller spinner.
constexpr double kCompactStroke = 3;
constexpr double kWideStroke = 4;

}  // namespace

RunWaitCardMetrics RunWaitCardMetrics::forWidth(double available)
{
    const bool compact = AppBoxConstraintsX{available}.isCompact();
    const double maxWidth = std::isfinite(available) ? std::clamp(available - kSideRoom, 0.0, kCardMaxWidth) : kCardMaxWidth;
    return compact ? RunWaitCardMetrics{maxWidth, 16, 48} : RunWaitCardMetrics{maxWidth, 32, 60};
}

RunWaitCard::RunWaitCard(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setObjectName(params_.key);
    build();
    layoutFor(std::numeric_limits<double>::infinity());
}

// The compact or wide sizes, taken by the parts the card has: a width arrives from the overlay's
// resize, which can come while one of them is inside its own show.
void RunWaitCard::layoutFor(double availableWidth)
{
    const RunWaitCardMetrics metrics = RunWaitCardMetrics::forWidth(availableWidth);
    compact_ = availableWidth < 600;
    const RunWaitCardMetrics form = RunWaitCardMetrics::forWidth(compact_ ? 599 : 10000);
    setMaximumWidth(int(metrics.maxWidth));
    layout()->setContentsMargins(form.padding, form.padding, form.padding, form.padding);
    spinner_->setDiameter(form.spinner, compact_ ? kCompactStroke : kWideStroke);
}

void RunWaitCard::build()
{
    auto* column = columnLayout(this, {}, 0);
    spinner_ = new CircularProgress(0, 0, params_.accent);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    title_ = themedElidedLabel(params_.message, 2, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    title_->setAlignment(Qt::AlignHCenter);
    // The overlay carries the message for assistive technology.
    title_->setAccessibleName(QString());
    column->addWidget(title_);
    column->addSpacing(8);
    auto* note = themedLabel(params_.note, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
    // The button's place, with its room above it; out of the layout's way while there is none.
    cancelBox_ = new QWidget;
    columnLayout(cancelBox_, {0, 16, 0, 0}, 0);
    column->addWidget(cancelBox_);
    setCancel(std::move(params_.onCancel));
}

void RunWaitCard::setMessage(const QString& message)
{
    params_.message = message;
    title_->setText(message);
}

void RunWaitCard::setCancel(std::function<void()> onCancel)
{
    params_.onCancel = std::move(onCancel);
    // Made with the first cancel and kept: a cancel taken away hides it (its own click may be
    // what took it away).
    if (params_.onCancel && !cancel_) {
        cancel_ = appButton(ButtonVariant::outlined, params_.cancelLabel, params_.cancelKey);
        setButtonGlyph(cancel_, QStringLiteral("close"));
        // The action is read at the click: the card may have been given another since.
        connect(cancel_, &QPushButton::clicked, this, [this] {
            if (const std::function<void()> action = params_.onCancel) {
                action();
            }
        });
        cancelBox_->layout()->addWidget(cancel_);
        cancelBox_->layout()->setAlignment(cancel_, Qt::AlignHCenter);
    }
    cancelBox_->setVisible(cancel_ != nullptr && params_.onCancel);
}

void RunWaitCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedBox(painter, rect(), 20, themeOf(this).colorScheme.surface);
}

}  // namespace tolvane
