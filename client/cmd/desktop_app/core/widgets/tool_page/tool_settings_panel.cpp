#include "core/widgets/tool_page/tool_settings_panel.h"

#include "core/theme/theme_data.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr int kGap = 16;
constexpr double kHeadingGlyph = 20;

}  // namespace

ToolSettingsPanel::ToolSettingsPanel(Params params, QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    column_ = columnLayout(content, {kPadding, kPadding, kPadding, kPadding}, kGap);
    auto* heading = rowLayout(params.headingSpacing);
    heading->addWidget(glyphLabel(params.glyph, kHeadingGlyph, onSurfaceVariant()));
    heading->addWidget(themedLabel(params.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    column_->addLayout(heading);
    column_->addStretch(1);
    setWidget(content);
}

void ToolSettingsPanel::addWidget(QWidget* widget)
{
    column_->insertWidget(column_->count() - 1, widget);
}

}  // namespace tolvane
