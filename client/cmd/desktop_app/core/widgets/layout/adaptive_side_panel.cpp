#include "core/widgets/layout/adaptive_side_panel.h"

#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

SidePanelArrangement arrangeSidePanel(double width, const SidePanelRules& r)
{
    const double panel = AppLayoutConstraints::proportionalWidth(
        width, r.sidePanelWidthFactor, r.maxSidePanelWidth, r.minSidePanelWidth);
    const bool beside = AppLayoutConstraints::canUseAdaptiveSidePanel(
        width, 0, r.maxSidePanelWidth, r.minPrimaryWidth, r.minSidePanelWidth,
        r.sidePanelWidthFactor);
    return {beside, panel};
}

AdaptiveSidePanelScope::AdaptiveSidePanelScope(QWidget* content, std::optional<QColor> fill,
                                               std::optional<QColor> divider, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), divider_(std::move(divider))
{
    setObjectName(QStringLiteral("adaptive_side_panel"));
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(content);
}

void AdaptiveSidePanelScope::setAxis(Qt::Orientation axis)
{
    if (axis == axis_) {
        return;
    }
    axis_ = axis;
    // The divider moves from the left edge to the top edge; keep content clear of it.
    const int line = divider_ ? 1 : 0;
    layout()->setContentsMargins(axis == Qt::Horizontal ? line : 0,
                                 axis == Qt::Vertical ? line : 0, 0, 0);
    update();
    emit axisChanged(axis);
}

AdaptiveSidePanelScope* AdaptiveSidePanelScope::scopeOf(const QWidget* context)
{
    for (auto* w = context; w != nullptr; w = w->parentWidget()) {
        if (auto* scope = qobject_cast<AdaptiveSidePanelScope*>(const_cast<QWidget*>(w))) {
            return scope;
        }
    }
    return nullptr;
}

std::optional<Qt::Orientation> AdaptiveSidePanelScope::maybeAxisOf(const QWidget* context)
{
    if (const auto* scope = scopeOf(context)) {
        return scope->axis();
    }
    return std::nullopt;
}

void AdaptiveSidePanelScope::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fill_) {
        painter.fillRect(rect(), *fill_);
    }
    if (divider_) {
        const QRect line = axis_ == Qt::Horizontal ? QRect(0, 0, 1, height()) : QRect(0, 0, width(), 1);
        painter.fillRect(line, *divider_);
    }
}

AdaptiveSidePanelLayout::AdaptiveSidePanelLayout(Settings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings))
{
    settings_.primary->setParent(this);
    scope_ = new AdaptiveSidePanelScope(settings_.sidePanel, settings_.sidePanelColor,
                                        settings_.dividerColor, this);
    if (settings_.dividerColor) {
        scope_->layout()->setContentsMargins(1, 0, 0, 0);
    }
}

void AdaptiveSidePanelLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void AdaptiveSidePanelLayout::relayout()
{
    const int w = width();
    const int h = height();
    const auto arrangement = arrangeSidePanel(w, settings_.rules);
    if (arrangement.beside) {
        const int panel = int(arrangement.panelWidth);
        scope_->setAxis(Qt::Horizontal);
        settings_.primary->setGeometry(0, 0, w - panel, h);
        scope_->setGeometry(w - panel, 0, panel, h);
        return;
    }
    scope_->setAxis(Qt::Vertical);
    int panelHeight = 0;
    if (settings_.stackedSidePanelMaxHeight) {
        const int needed = scope_->hasHeightForWidth() ? scope_->heightForWidth(w)
                                                       : scope_->sizeHint().height();
        panelHeight = qMin(needed, int(*settings_.stackedSidePanelMaxHeight));
    } else {
        panelHeight = h * stackedPanelFlex / (settings_.primaryFlex + stackedPanelFlex);
    }
    panelHeight = qBound(0, panelHeight, h);
    settings_.primary->setGeometry(0, 0, w, h - panelHeight);
    scope_->setGeometry(0, h - panelHeight, w, panelHeight);
}

}  // namespace tolvane
