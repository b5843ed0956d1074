#include "core/widgets/tool_page/tool_result_card.h"

#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tinted_box.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr double kTintedRadius = 12;
constexpr double kSummaryRadius = 16;

ColorFn statusColor(bool success)
{
    return [success](const ThemeData& theme) {
        const auto& status = statusVisualOf(theme);
        return success ? status.success : status.error;
    };
}

QString statusGlyph(bool success)
{
    return success ? QStringLiteral("check_circle") : QStringLiteral("error");
}

// The fill and border strength of the status tint, per arrangement.
struct Tint {
    double fill;
    double border;
};

Tint tintOf(ToolResultCard::Arrangement arrangement)
{
    return arrangement == ToolResultCard::Arrangement::stacked ? Tint{0.1, 0.4} : Tint{0.08, 0.3};
}

// The check mark on a left-to-right gradient from the success tint to half of it.
class SuccessBadge : public QWidget {
public:
    SuccessBadge()
    {
        setFixedSize(80, 80);
        auto* box = rowLayout(this, {16, 16, 16, 16});
        box->addWidget(glyphLabel(QStringLiteral("check_circle_outline"), 48, statusColor(true)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor tint = statusVisualOf(themeOf(this)).successSurface;
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, tint);
        fill.setColorAt(1, withAlpha(tint, tint.alphaF() * 0.5));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
    }
};

QWidget* summaryFigure(const QString& label, const QString& value, ColorFn valueColor, const QString& key)
{
    auto* item = new QWidget;
    auto* column = columnLayout(item, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(value, styleLook(&TextTheme::titleMedium, valueColor ? valueColor : onSurface(), 1.0, 700), key));
    return item;
}

QWidget* stackedFigure(const QString& label, const QString& value, const QString& key)
{
    auto* column = new QWidget;
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 2);
    layout->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    layout->addWidget(themedElidedLabel(value, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), key));
    return column;
}

QLabel* plainWrapped(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ToolResultCard::ToolResultCard(Params params, QWidget* parent)
    : QWidget(parent), arrangement_(params.arrangement), success_(params.arrangement == Arrangement::summary || params.success)
{
    if (!params.accessibleName.isEmpty()) {
        setAccessibleName(params.accessibleName);
    }
    if (params.statusColoursWhereBuilt) {
        builtStatus_ = statusVisualOf(themeOf(this));
    }
    switch (arrangement_) {
    case Arrangement::beside:
        buildBeside(params);
        break;
    case Arrangement::stacked:
        buildStacked(params);
        break;
    case Arrangement::summary:
        buildSummary(params);
        break;
    }
}

ColorFn ToolResultCard::statusTone(QColor StatusVisualTheme::*tone) const
{
    if (builtStatus_) {
        return [colour = (*builtStatus_).*tone](const ThemeData&) { return colour; };
    }
    return [tone](const ThemeData& theme) { return statusVisualOf(theme).*tone; };
}

QPushButton* ToolResultCard::addAction(Action& action)
{
    auto* button = appButton(action.variant, action.text, action.key);
    setButtonGlyph(button, action.glyph);
    connect(button, &QPushButton::clicked, this, [run = std::move(action.run)] {
        if (run) {
            run();
        }
    });
    return button;
}

QPushButton* ToolResultCard::actionButton(const QString& key) const
{
    return findChild<QPushButton*>(key);
}

void ToolResultCard::buildBeside(Params& params)
{
    besideLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    besideLayout_->setContentsMargins(16, 16, 16, 16);
    besideLayout_->setSpacing(12);
    auto* text = new QWidget;
    auto* textRow = rowLayout(text, {0, 0, 0, 0}, 12);
    textRow->addWidget(glyphLabel(statusGlyph(success_), 28, statusColor(success_)), 0, Qt::AlignTop);
    auto* lines = columnLayout(4);
    lines->addWidget(plainWrapped(themedLabel(params.message, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700), params.messageKey)));
    if (!params.detail.isEmpty()) {
        lines->addWidget(plainWrapped(themedLabel(params.detail, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), params.detailKey)));
    }
    textRow->addLayout(lines, 1);
    besideLayout_->addWidget(text, 1);

    auto* buttons = rowLayout(8);
    buttons->addStretch(1);
    for (Action& action : params.actions) {
        buttons->addWidget(addAction(action));
    }
    if (!params.closeKey.isEmpty()) {
        auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), params.closeTooltip, params.closeKey);
        connect(close, &QToolButton::clicked, this, [onClose = std::move(params.onClose)] {
            if (onClose) {
                onClose();
            }
        });
        buttons->addWidget(close);
    }
    besideLayout_->addLayout(buttons);
}

void ToolResultCard::buildStacked(Params& params)
{
    const ColorFn status = statusTone(success_ ? &StatusVisualTheme::success : &StatusVisualTheme::error);
    auto* column = columnLayout(this, {16, 16, 16, 16}, 12);
    auto* first = rowLayout(8);
    first->addWidget(glyphLabel(statusGlyph(success_), 22, status), 0, Qt::AlignTop);
    first->addWidget(themedElidedLabel(params.message, 4, styleLook(&TextTheme::bodyMedium, status), params.messageKey), 1);
    column->addLayout(first);
    if (!success_) {
        return;
    }
    if (params.figures) {
        const Figures& figures = *params.figures;
        auto* sizes = rowLayout(12);
        sizes->addWidget(stackedFigure(figures.beforeLabel, figures.before, figures.beforeKey));
        sizes->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 18, onSurfaceVariant()));
        sizes->addWidget(stackedFigure(figures.afterLabel, figures.after, figures.afterKey));
        const ColorFn chip = statusTone(figures.changeIsGain ? &StatusVisualTheme::warning : &StatusVisualTheme::success);
        sizes->addWidget(themedLabel(figures.change, styleLook(&TextTheme::labelLarge, chip, 1.0, 700), figures.changeKey));
        sizes->addStretch(1);
        column->addLayout(sizes);
    }
    if (!params.actions.isEmpty()) {
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        for (Action& action : params.actions) {
            actions->addWidget(addAction(action));
        }
        column->addLayout(actions);
    }
}

void ToolResultCard::buildSummary(Params& params)
{
    auto* column = columnLayout(this, {24, 24, 24, 24}, 0);
    column->addWidget(new SuccessBadge, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* title = themedLabel(params.message, styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700), params.messageKey);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* detail = themedLabel(params.detail, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), params.detailKey);
    detail->setAlignment(Qt::AlignCenter);
    column->addWidget(detail);
    column->addSpacing(24);

    if (params.figures) {
        const Figures& figures = *params.figures;
        auto* strip = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 12);
        auto* flow = new FlowLayout(16, 12, strip);
        flow->setContentsMargins(16, 16, 16, 16);
        flow->addWidget(summaryFigure(figures.beforeLabel, figures.before, {}, figures.beforeKey));
        flow->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 20, [](const ThemeData& theme) { return statusVisualOf(theme).neutral; }));
        flow->addWidget(summaryFigure(figures.afterLabel, figures.after, statusColor(true), figures.afterKey));
        auto* badge = new TintedBox([](const ThemeData& theme) { return statusVisualOf(theme).successSurface; }, 8);
        auto* badgeBox = rowLayout(badge, {12, 6, 12, 6});
        badgeBox->addWidget(themedLabel(figures.change, sizeLook(16, 700, statusColor(true)), figures.changeKey));
        flow->addWidget(badge);
        column->addWidget(strip);
        column->addSpacing(24);
    }

    auto* buttons = new QWidget;
    auto* row = new FlowLayout(12, 8, buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (Action& action : params.actions) {
        row->addWidget(addAction(action));
    }
    column->addWidget(buttons, 0, Qt::AlignHCenter);
}

void ToolResultCard::resizeEvent(QResizeEvent* event)
{
    if (besideLayout_) {
        besideLayout_->setDirection(width() < kCompactBelow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    QWidget::resizeEvent(event);
}

void ToolResultCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (arrangement_ == Arrangement::summary) {
        paintRoundedBox(painter, rect(), kSummaryRadius, theme.colorScheme.surfaceContainerLow);
        return;
    }
    const QColor color = statusTone(success_ ? &StatusVisualTheme::success : &StatusVisualTheme::error)(theme);
    const Tint tint = tintOf(arrangement_);
    paintRoundedBox(painter, rect(), kTintedRadius, withAlpha(color, tint.fill), BorderSide{withAlpha(color, tint.border), 1});
}

}  // namespace tolvane
