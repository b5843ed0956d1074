#include "core/widgets/layout/adaptive_side_panel.h"

#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

bool isColumn(const QBoxLayout* layout)
{
    return layout->direction() == QBoxLayout::TopToBottom || layout->direction() == QBoxLayout::BottomToTop;
}

// The height below which `widget`'s parts no longer fit at `width`. A column holding a part whose
// height follows its width (wrapping text, a flow of chips, a column holding one) lays that part
// at its height for the width and never lower, more than the part's own least, so such a column
// needs that height for it and the least of the others.
int leastHeight(const QWidget* widget, int width)
{
    const int least = qMax(widget->minimumHeight(), widget->minimumSizeHint().height());
    const auto* column = qobject_cast<const QBoxLayout*>(widget->layout());
    if (column == nullptr || !isColumn(column) || !column->hasHeightForWidth()) {
        return least;
    }
    const QMargins margins = column->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int height = margins.top() + margins.bottom();
    int parts = 0;
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        if (item->spacerItem() != nullptr) {
            height += item->minimumSize().height();
        } else if (!item->isEmpty()) {
            const int at = qBound(item->minimumSize().width(), inner, item->maximumSize().width());
            int part = item->minimumSize().height();
            if (item->widget() != nullptr && item->widget()->layout() != nullptr) {
                part = qMax(part, leastHeight(item->widget(), at));
            }
            if (item->hasHeightForWidth()) {
                part = qMax(part, item->heightForWidth(at));
            }
            height += part;
            ++parts;
        }
    }
    return qMax(least, height + qMax(0, parts - 1) * qMax(0, column->spacing()));
}

}  // namespace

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
    settings_.sidePanel->installEventFilter(this);
}

bool AdaptiveSidePanelLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == settings_.sidePanel && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        relayout();
    }
    return QWidget::eventFilter(watched, event);
}

void AdaptiveSidePanelLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool AdaptiveSidePanelLayout::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        relayout();
    }
    return QWidget::event(event);
}

void AdaptiveSidePanelLayout::relayout()
{
    const int w = width();
    const int h = height();
    // A panel the page hides (one that has nothing to set yet) leaves the main area the room.
    const bool panelShown = !settings_.sidePanel->isHidden();
    scope_->setVisible(panelShown);
    if (!panelShown) {
        settings_.primary->setGeometry(0, 0, w, h);
        return;
    }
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
    // The main area keeps the height its parts need at least (a drop zone, a file card over its
    // preview, an outcome card): below it they would be cut or squeezed to nothing, while the
    // panel's settings scroll. The panel gives way down to its own least height.
    const int primaryLeast = leastHeight(settings_.primary, w);
    const int panelLeast = qMax(scope_->minimumHeight(), scope_->minimumSizeHint().height());
    panelHeight = qMax(qMin(panelHeight, h - primaryLeast), qMin(panelLeast, panelHeight));
    panelHeight = qBound(0, panelHeight, h);
    settings_.primary->setGeometry(0, 0, w, h - panelHeight);
    scope_->setGeometry(0, h - panelHeight, w, panelHeight);
}

}  // namespace tolvane
