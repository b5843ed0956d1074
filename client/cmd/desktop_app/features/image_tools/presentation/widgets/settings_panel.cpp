/*
 * Lays out the panel and works out its width and border side from where it sits. Inside an
 * AdaptiveSidePanelScope the panel sets no width of its own, and the scope's axis, if it has one,
 * picks the border side; otherwise the parent's width decides. The panel therefore filters its
 * parent's events and reruns applyWidthRule when the parent resizes, when it is moved to another
 * parent and at each show.
 */
#include "features/image_tools/presentation/widgets/settings_panel.h"

#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/layout/app_layout_constraints.h"
#include "core/widgets/adaptive_side_panel.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/scrolling_column.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

// Outside a side panel the panel may be a little wider than the side panels of the tool layout.
constexpr double kMaxOwnWidth = 420;

class Divider : public QWidget {
public:
    Divider()
    {
        setFixedHeight(1);
        setObjectName(QStringLiteral("settings_panel_divider"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kit::dividerColor(themeOf(this)));
    }
};

}  // namespace

SettingsPanel::SettingsPanel(const QString& title, QList<QWidget*> children, QWidget* headerTrailing, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("image_tools_settings_panel"));
    // The one-pixel margins at the left and top keep the children off the border that paintEvent
    // draws there.
    auto* column = columnLayout(this, {1, 1, 0, 0}, 0);

    auto* header = new QWidget;
    auto* row = rowLayout(header, {kit::kPanelPadding, kit::kPanelPadding, kit::kPanelPadding, kit::kPanelPadding}, 12);
    row->addWidget(kit::iconBadge(QStringLiteral("tune"), 20, 8));
    row->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    if (headerTrailing) {
        row->addWidget(headerTrailing);
    }
    column->addWidget(header);
    column->addWidget(new Divider);

    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("settings_panel_body"));
    auto* list = columnLayout(body_, {kit::kPanelPadding, kit::kPanelPadding, kit::kPanelPadding, kit::kPanelPadding}, 0);
    for (int i = 0; i < children.size(); ++i) {
        // A divider goes before each section but the first: three sections give two, and one
        // section or none gives zero.
        if (i > 0) {
            list->addSpacing(kit::kPanelPadding);
            list->addWidget(new Divider);
            list->addSpacing(kit::kPanelPadding);
            ++separators_;
        }
        list->addWidget(children[i]);
    }
    // Takes up spare height, so a short list stays at the top.
    list->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body_);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the body's background filling on. With it off, the
    // card colour painted by the panel shows through.
    body_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    watchParent();
}

std::optional<int> SettingsPanel::widthRuleFor(double availableWidth, bool insideScope)
{
    if (insideScope || !std::isfinite(availableWidth) || !Breakpoints::isWide(availableWidth)) {
        return std::nullopt;
    }
    return int(AppLayoutConstraints::toolSidePanelWidth(availableWidth, 0.3, kMaxOwnWidth));
}

double SettingsPanel::availableWidth() const
{
    // The parent's width is what the panel is given; its own width follows the rule below.
    return parentWidget() ? parentWidget()->contentsRect().width() : width();
}

Qt::Orientation SettingsPanel::axis() const
{
    // The scope's axis wins over the width, so the border matches the layout the scope chose.
    if (auto axis = AdaptiveSidePanelScope::maybeAxisOf(this)) {
        return *axis;
    }
    return Breakpoints::isWide(availableWidth()) ? Qt::Horizontal : Qt::Vertical;
}

void SettingsPanel::applyWidthRule()
{
    const std::optional<int> own = widthRuleFor(availableWidth(), AdaptiveSidePanelScope::scopeOf(this) != nullptr);
    if (own) {
        setFixedWidth(*own);
    } else if (minimumWidth() != 0 || maximumWidth() != QWIDGETSIZE_MAX) {
        // Releases an earlier fixed width so the panel can fill its space again. Width limits set
        // from outside are cleared here too, so they don't last.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // A new parent width can flip the axis, and with it the border side, without resizing the
    // panel.
    update();
}

void SettingsPanel::watchParent()
{
    // A panel built without a parent returns here, as both are null; its first ParentChange then
    // sets it up.
    if (watchedParent_ == parentWidget()) {
        return;
    }
    // The QPointer empties itself when the old parent is deleted, so the filter is only taken off
    // a living one.
    if (watchedParent_) {
        watchedParent_->removeEventFilter(this);
    }
    watchedParent_ = parentWidget();
    if (watchedParent_) {
        watchedParent_->installEventFilter(this);
    }
    applyWidthRule();
}

bool SettingsPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        // ParentChange is sent after the move, so parentWidget() already gives the new parent.
        watchParent();
    }
    return QWidget::event(event);
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedParent_ && event->type() == QEvent::Resize) {
        // The parent already has its new size when this event arrives. The event isn't consumed,
        // so the parent still handles it.
        applyWidthRule();
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (AdaptiveSidePanelScope* scope = AdaptiveSidePanelScope::scopeOf(this)) {
        // A panel can be shown many times; UniqueConnection keeps this to one connection per
        // scope. A repaint is enough, as the axis changes only the border side.
        connect(scope, &AdaptiveSidePanelScope::axisChanged, this, qOverload<>(&QWidget::update), Qt::UniqueConnection);
    }
    // A scope further up may have arrived with the parent chain.
    applyWidthRule();
}

void SettingsPanel::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), kit::cardColor(theme));
    const QColor divider = kit::dividerColor(theme);
    if (axis() == Qt::Horizontal) {
        painter.fillRect(QRect(0, 0, 1, height()), divider);
    } else {
        painter.fillRect(QRect(0, 0, width(), 1), divider);
    }
}

}  // namespace tolvane
