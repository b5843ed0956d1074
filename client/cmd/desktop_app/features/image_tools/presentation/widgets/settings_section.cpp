/*
 * Builds a heading over a body of rows; in the collapsible form the heading sits in a tappable
 * card whose tap folds or unfolds the body. The body's hidden flag is the only record of that
 * state: isExpanded reads it, and setExpanded writes it and brings the chevron and the accessible
 * mark in line. The plain form has no chevron or toggle, but setExpanded still hides or shows its
 * body.
 */
#include "features/image_tools/presentation/widgets/settings_section.h"

#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"

namespace tolvane {

SettingsSection::SettingsSection(Params params, QWidget* parent) : QWidget(parent)
{
    if (!params.key.isEmpty()) {
        setObjectName(params.key);
    }
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0}, 8);
    if (!params.glyph.isEmpty()) {
        row->addWidget(glyphLabel(params.glyph, 20, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignTop);
    }
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(params.title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    if (!params.subtitle.isEmpty()) {
        texts->addWidget(themedLabel(params.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    row->addLayout(texts, 1);

    body_ = new QWidget;
    auto* rows = columnLayout(body_, {0, 0, 0, 0}, kit::kSectionGap);
    for (QWidget* child : params.children) {
        // Adding a row makes body_ its parent, so the section owns the widgets it was given.
        rows->addWidget(child);
    }

    if (params.collapsible) {
        chevron_ = glyphLabel(QStringLiteral("expand_more"), 20, onSurfaceVariant());
        row->addWidget(chevron_, 0, Qt::AlignVCenter);
        auto* tappable = new TappableCard([this] { setExpanded(!isExpanded()); });
        // The header is the section's toggle: read by the section's title, and as open or closed.
        tappable->setAccessibleName(params.title);
        toggle_ = tappable;
        auto* holder = columnLayout(tappable, {0, 0, 0, 0});
        holder->addWidget(header);
        column->addWidget(tappable);
        // A gap of its own in the outer column, so it stays when the body is folded away.
        column->addSpacing(12);
        column->addWidget(body_);
        // Has to follow addWidget(body_): without a parent the body would open as a window of its
        // own. toggle_ and chevron_ must also be set by now to get their first state.
        setExpanded(params.initiallyExpanded);
    } else {
        column->addWidget(header);
        column->addSpacing(kit::kSectionGap);
        column->addWidget(body_);
    }
}

bool SettingsSection::isExpanded() const
{
    // isHidden rather than isVisible, so an open section counts as expanded even while a parent
    // isn't shown.
    return !body_->isHidden();
}

void SettingsSection::setExpanded(bool expanded)
{
    body_->setHidden(!expanded);
    if (toggle_) {
        markExpanded(toggle_, expanded);
    }
    if (chevron_) {
        chevron_->setPixmap(glyphPixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20,
                                        palette().color(QPalette::WindowText), devicePixelRatioF()));
    }
}

}  // namespace tolvane
