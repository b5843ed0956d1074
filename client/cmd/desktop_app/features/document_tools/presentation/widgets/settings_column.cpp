/*
 * Wraps a padded column in a scroll area and puts a heading at its top and a stretch at its end.
 * The constructor must leave that stretch as the last item, because later additions find their
 * place by counting back from it.
 */
#include "features/document_tools/presentation/widgets/settings_column.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane::document_tools {

namespace {

constexpr int kPadding = 16;
constexpr int kGap = 16;
constexpr double kHeadingGlyph = 20;

}  // namespace

SettingsColumn::SettingsColumn(const QString& glyph, const QString& title, int headingSpacing, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* scroll = framelessScrollArea();
    auto* body = new QWidget;
    column_ = columnLayout(body, {kPadding, kPadding, kPadding, kPadding}, kGap);
    auto* heading = rowLayout(headingSpacing);
    heading->addWidget(glyphLabel(glyph, kHeadingGlyph, onSurfaceVariant()));
    heading->addWidget(themedLabel(title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    column_->addLayout(heading);
    column_->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

void SettingsColumn::addWidget(QWidget* widget)
{
    // The count includes the heading and the stretch: the first widget goes in at 2 - 1 = 1, the
    // next at 3 - 1 = 2, so additions keep their order.
    column_->insertWidget(column_->count() - 1, widget);
}

}  // namespace tolvane::document_tools
