#include "core/widgets/tool_page/tool_settings_panel.h"

#include "core/layout/app_layout_constraints.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/cards/gradient_icon_badge.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_colors.h"
#include "core/widgets/tool_page/tool_part_style.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kSectionPadding = 20;
constexpr int kFootPadding = 16;
constexpr double kHeadingGlyph = 20;
// Outside a side panel the sections card may be a little wider than the side panels of the frame.
constexpr double kMaxOwnWidth = 420;

QWidget* rule()
{
    QWidget* line = dividerLine(Qt::Horizontal, dividerColorRole());
    line->setObjectName(QStringLiteral("settings_panel_divider"));
    return line;
}

}  // namespace

ToolSettingsPanel::ToolSettingsPanel(const QString& title, const QList<QWidget*>& sections, QWidget* headerTrailing,
                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tool_page_settings_panel"));
    auto* outer = columnLayout(this, {1, 1, 0, 0}, 0);
    outer_ = outer;

    auto* header = new QWidget;
    auto* row = rowLayout(header, {kSectionPadding, kSectionPadding, kSectionPadding, kSectionPadding}, 12);
    row->addWidget(iconBadge(QStringLiteral("tune"), kHeadingGlyph, 8));
    row->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    if (headerTrailing) {
        row->addWidget(headerTrailing);
    }
    outer->addWidget(header);
    outer->addWidget(rule());

    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("settings_panel_body"));
    column_ = columnLayout(body_, {kSectionPadding, kSectionPadding, kSectionPadding, kSectionPadding}, 0);
    column_->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column does not scroll sideways: it is as wide as its view, the scroll bar's room
    // taken out once its sections run past the view's foot, and a section lays itself out in
    // that width (the view would cut one wider than it at its right edge).
    body_->setSizePolicy(QSizePolicy::Ignored, body_->sizePolicy().verticalPolicy());
    scroll->setWidget(body_);
    scroll->viewport()->setAutoFillBackground(false);
    body_->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    watchParent();
    for (QWidget* section : sections) {
        addWidget(section);
    }
}

void ToolSettingsPanel::addWidget(QWidget* widget)
{
    int at = column_->count() - 1;
    if (items_ > 0) {
        column_->insertSpacing(at++, kSectionPadding);
        column_->insertWidget(at++, rule());
        column_->insertSpacing(at++, kSectionPadding);
    }
    column_->insertWidget(at, widget);
    ++items_;
}

void ToolSettingsPanel::setFoot(QWidget* foot)
{
    Q_ASSERT(!foot_ && foot);
    foot_ = new QWidget;
    foot_->setObjectName(QStringLiteral("settings_panel_foot"));
    auto* column = columnLayout(foot_, {0, 0, 0, 0}, 0);
    column->addWidget(rule());
    auto* padded = columnLayout({kSectionPadding, kFootPadding, kSectionPadding, kFootPadding}, 0);
    padded->addWidget(foot);
    column->addLayout(padded);
    outer_->addWidget(foot_);
    // A part hidden (a start offered only once there is a file) takes its rule and room with it.
    footPart_ = foot;
    foot_->setVisible(!foot->isHidden());
    foot->installEventFilter(this);
}

std::optional<int> ToolSettingsPanel::widthRuleFor(double availableWidth, bool insideScope)
{
    if (insideScope || !std::isfinite(availableWidth) || !Breakpoints::isWide(availableWidth)) {
        return std::nullopt;
    }
    return int(AppLayoutConstraints::toolSidePanelWidth(availableWidth, 0.3, kMaxOwnWidth));
}

double ToolSettingsPanel::availableWidth() const
{
    // The parent's width is what the panel is given; its own width follows the rule above.
    return parentWidget() ? parentWidget()->contentsRect().width() : width();
}

Qt::Orientation ToolSettingsPanel::axis() const
{
    if (auto axis = AdaptiveSidePanelScope::maybeAxisOf(this)) {
        return *axis;
    }
    return Breakpoints::isWide(availableWidth()) ? Qt::Horizontal : Qt::Vertical;
}

void ToolSettingsPanel::applyWidthRule()
{
    const std::optional<int> own = widthRuleFor(availableWidth(), AdaptiveSidePanelScope::scopeOf(this) != nullptr);
    if (own) {
        setFixedWidth(*own);
    } else if (minimumWidth() != 0 || maximumWidth() != QWIDGETSIZE_MAX) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    update();
}

void ToolSettingsPanel::watchParent()
{
    if (watchedParent_ == parentWidget()) {
        return;
    }
    if (watchedParent_) {
        watchedParent_->removeEventFilter(this);
    }
    watchedParent_ = parentWidget();
    if (watchedParent_) {
        watchedParent_->installEventFilter(this);
    }
    applyWidthRule();
}

bool ToolSettingsPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        watchParent();
    }
    return QWidget::event(event);
}

bool ToolSettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedParent_ && event->type() == QEvent::Resize) {
        applyWidthRule();
    }
    if (watched == footPart_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        foot_->setVisible(event->type() == QEvent::ShowToParent);
    }
    return QWidget::eventFilter(watched, event);
}

void ToolSettingsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (AdaptiveSidePanelScope* scope = AdaptiveSidePanelScope::scopeOf(this)) {
        connect(scope, &AdaptiveSidePanelScope::axisChanged, this, qOverload<>(&QWidget::update), Qt::UniqueConnection);
    }
    // A scope further up may have arrived with the parent chain.
    applyWidthRule();
}

void ToolSettingsPanel::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), cardColor(theme));
    const QColor divider = dividerColor(theme);
    if (axis() == Qt::Horizontal) {
        painter.fillRect(QRect(0, 0, 1, height()), divider);
    } else {
        painter.fillRect(QRect(0, 0, width(), 1), divider);
    }
}

}  // namespace tolvane
