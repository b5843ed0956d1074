/*
 * Builds the button group once from the given parameters, then places it beside or below the
 * status view depending on the width. Resizing swaps only the outer layout; the buttons, their
 * connections and the parameters stay as constructed. A change of label, action or processing
 * state therefore needs a new bar, whose parameters `forRun` can prepare.
 */
#include "features/image_tools/presentation/widgets/action_bottom_bar.h"

#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/button_busy_icon.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

ActionBottomBar::Params ActionBottomBar::forRun(const QString& label, const QString& glyph, const QString& key, bool processing,
                                                std::function<void()> onRun, bool canRun)
{
    Params bar;
    bar.label = processing ? tolvane::tr(QStringLiteral("image_tools.layout.processing"), QStringLiteral("处理中...")) : label;
    bar.glyph = glyph;
    // Leaving `onPressed` empty is how a run is blocked: the constructor disables the primary
    // button when it finds no action.
    if (!processing && canRun) {
        bar.onPressed = std::move(onRun);
    }
    bar.isProcessing = processing;
    bar.key = key;
    return bar;
}

ActionBottomBar::ActionBottomBar(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params))
{
    setObjectName(QStringLiteral("image_tools_bottom_bar"));
    // Made without a parent; the layout built in `arrange` adopts it, and its own flow layout
    // wraps the buttons when they don't fit on one line.
    buttons_ = new QWidget;
    auto* flow = new FlowLayout(12, 8, buttons_);
    if (params_.secondaryLabel) {
        secondary_ = appButton(ButtonVariant::outlined, *params_.secondaryLabel, QStringLiteral("image_tools_secondary_action"));
        connect(secondary_, &QPushButton::clicked, this, [this] {
            // This button stays enabled without an action, so the click has to check for one.
            if (params_.onSecondaryPressed) {
                params_.onSecondaryPressed();
            }
        });
        flow->addWidget(secondary_);
    }
    primary_ = appButton(ButtonVariant::filled, params_.label, params_.key);
    if (params_.isProcessing) {
        auto* busy = new ButtonBusyIcon(primary_, AppIcon::add);
        busy->setBusy(true);
    } else if (!params_.glyph.isEmpty()) {
        setButtonGlyph(primary_, params_.glyph);
    }
    primary_->setEnabled(!params_.isProcessing && bool(params_.onPressed));
    connect(primary_, &QPushButton::clicked, this, [this] {
        if (!params_.isProcessing && params_.onPressed) {
            params_.onPressed();
        }
    });
    flow->addWidget(primary_);
    if (params_.trailing) {
        flow->addWidget(params_.trailing);
    }
    // Starts as a row, matching the initial `stacked_`; the first resize to a narrow width turns
    // it into a column.
    arrange(false);
}

void ActionBottomBar::arrange(bool stacked)
{
    stacked_ = stacked;
    arranged_ = true;
    // A widget holds one layout at a time, so the old one must go before the new one is installed.
    // Deleting a layout doesn't delete the widgets it managed: the status view and button group
    // remain children of the bar and are added again below.
    delete layout();
    const int side = width() > 0 && width() < kit::kCompactWidth ? 12 : 16;
    if (stacked) {
        auto* column = columnLayout(this, {side, 12, side, 12}, 12);
        if (params_.status) {
            column->addWidget(params_.status);
        }
        column->addWidget(buttons_, 0, Qt::AlignRight);
    } else {
        auto* row = rowLayout(this, {side, 12, side, 12}, 16);
        if (params_.status) {
            row->addWidget(params_.status, 1);
        } else {
            // With no status view, the stretch takes the free space and keeps the buttons at the
            // right.
            row->addStretch(1);
        }
        row->addWidget(buttons_, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void ActionBottomBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool stacked = event->size().width() < kit::kMediumWidth;
    // Rebuilds only when the threshold is crossed, not on every resize step; a width of exactly
    // `kMediumWidth` counts as a row.
    if (stacked != stacked_) {
        arrange(stacked);
    }
}

void ActionBottomBar::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), kit::cardColor(theme));
    QColor shade = theme.colorScheme.shadow;
    shade.setAlphaF(0.05);
    // Painted over the card colour and under the divider, which covers the top pixel row, so the
    // faint shade shows in the second and third rows.
    painter.fillRect(QRect(0, 0, width(), 3), shade);
    painter.fillRect(QRect(0, 0, width(), 1), kit::dividerColor(theme));
}

}  // namespace tolvane
