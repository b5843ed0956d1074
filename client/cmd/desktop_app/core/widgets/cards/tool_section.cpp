/*
 * Shows a heading with a tinted icon box over a flowing set of tools, and hides the tools that the
 * search rules out. The constructors differ in how they make the icon and the accent, then share
 * one build step that lays everything out, connects to the nearest search scope and filters once.
 * From then on, filtering runs again when the scope's query changes or when the section gets
 * another parent. The section hides itself entirely when nothing is left to show.
 */
#include "core/widgets/cards/tool_section.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int cardSpacing = 16;
constexpr int headerGap = 16;
constexpr int iconPadding = 8;
constexpr double toolSectionIconSize = 20;
constexpr double iconBoxRadius = 8;
constexpr double iconBoxOpacity = 0.1;

// The header's tinted icon box.
class IconBox : public QWidget {
public:
    IconBox(QWidget* icon, ToolSection::Accent color) : color_(std::move(color))
    {
        auto* layout = rowLayout(this, {iconPadding, iconPadding, iconPadding, iconPadding});
        layout->addWidget(icon);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The accent is evaluated on each paint with the theme in force, so the tint needs no
        // stored colour.
        paintRoundedBox(painter, rect(), iconBoxRadius, withAlpha(color_(themeOf(this)), iconBoxOpacity));
    }

private:
    ToolSection::Accent color_;
};

}  // namespace

ToolSection::ToolSection(const QString& title, AppIcon icon, const QColor& color,
                         QList<QWidget*> tools, QWidget* parent)
    : ToolSection(title, icon, Accent([color](const ThemeData&) { return color; }), std::move(tools), parent)
{
}

ToolSection::ToolSection(const QString& title, AppIcon icon, Accent accent, QList<QWidget*> tools, QWidget* parent)
    : QWidget(parent), title_(title), tools_(std::move(tools))
{
    build(new IconBox(new IconLabel(icon, toolSectionIconSize, accent), accent));
}

ToolSection::ToolSection(const QString& title, const QString& glyph, const QColor& color, QList<QWidget*> tools,
                         QWidget* parent)
    : ToolSection(title, glyph, Accent([color](const ThemeData&) { return color; }), std::move(tools), parent)
{
}

ToolSection::ToolSection(const QString& title, const QString& glyph, Accent accent, QList<QWidget*> tools,
                         QWidget* parent)
    : QWidget(parent), title_(title), tools_(std::move(tools))
{
    build(new IconBox(glyphLabel(glyph, toolSectionIconSize, accent), accent));
}

void ToolSection::build(QWidget* iconBox)
{
    setObjectName(QStringLiteral("tool_section"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* header = new QWidget;
    header->setAccessibleName(title_);
    markAsHeading(header);
    auto* row = rowLayout(header, {0, 0, 0, 0}, 12);
    row->addWidget(iconBox);
    row->addWidget(themedElidedLabel(title_, 2, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)), 1);
    column->addWidget(header);
    column->addSpacing(headerGap);
    auto* flowHolder = new QWidget;
    flow_ = new FlowLayout(cardSpacing, cardSpacing, flowHolder);
    flow_->setItemsFillTheirLine(true);
    for (auto* tool : tools_) {
        flow_->addWidget(tool);
    }
    column->addWidget(flowHolder);
    // The section connects here itself because the event override does not run for a parent set in
    // the base constructor. Without a parent there is no scope yet, and the parent change does
    // this again later.
    connectScope();
    refilter();
}

void ToolSection::setColumnsAtMost(int width, int spacing)
{
    // The minimum is lowered as well, since a fixed-width card could not shrink otherwise. For a
    // width of 220, a card that needs 120 may range from 120 to 220; for a width of 100 the same
    // card is held at exactly 100.
    for (QWidget* tool : tools_) {
        // A card of a fixed width takes its column's instead, down to what its parts need.
        tool->setMinimumWidth(std::min(width, tool->minimumSizeHint().width()));
        tool->setMaximumWidth(width);
    }
    flow_->setItemSpacing(spacing, spacing);
    flow_->setColumnsAtMost(width);
}

QList<QWidget*> ToolSection::visibleTools() const
{
    // This is worked out afresh from the scope's query and does not look at which widgets are
    // shown.
    return ToolCatalogSearchScope::visibleTools(this, title_, tools_);
}

void ToolSection::refilter()
{
    const auto visible = visibleTools();
    for (auto* tool : tools_) {
        // Hidden tools stay in the layout and in `tools_`, so a later query can bring them back.
        tool->setVisible(visible.contains(tool));
    }
    // A section without a parent yet must not become a window of its own.
    if (visible.isEmpty()) {
        hide();
    } else if (parentWidget() != nullptr) {
        show();
    }
    // The set of shown cards may have changed the preferred height, so the parent layout is told
    // to ask again.
    updateGeometry();
}

void ToolSection::connectScope()
{
    // The old link goes first, so that a section moved elsewhere does not follow its former scope
    // or refilter twice. On the first call there is none and this does nothing.
    disconnect(scopeConnection_);
    if (auto* scope = ToolCatalogSearchScope::scopeOf(this)) {
        scopeConnection_ = connect(scope, &ToolCatalogSearchScope::queryChanged, this,
                                   &ToolSection::refilter);
    }
}

bool ToolSection::event(QEvent* event)
{
    // This event reaches the widget whose own parent changes, not its descendants. Adding the
    // section to a column that already belongs to the scope therefore triggers it, while placing
    // an ancestor under a scope later does not.
    if (event->type() == QEvent::ParentChange) {
        connectScope();
        refilter();
    }
    return QWidget::event(event);
}

}  // namespace tolvane
