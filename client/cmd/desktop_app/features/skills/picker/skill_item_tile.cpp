/*
 * Lays out one skill as a row, reading the skill and the settings while it is built and keeping
 * only the check box. Input leaves through the settings' callbacks: the box reports to onToggle,
 * and the metadata row receives onOpenInspection. The icon colour and the layout follow the values
 * given at construction, so a new tick, width or report is shown by building a new tile.
 */
#include "features/skills/picker/skill_item_tile.h"

#include "features/skills/picker/skill_metadata_row.h"
#include "features/skills/picker/skill_picker_labels.h"
#include "features/skills/state/skill_list_queries.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

SkillItemTile::SkillItemTile(const brivanta::facade::llm::Skill& skill, SkillItemTileSettings settings, QWidget* parent)
    : QWidget(parent), check_(new QCheckBox)
{
    const QString id = QString::fromStdString(skill.skill_id());
    setObjectName(QStringLiteral("llm_skill_picker_item_") + MCPDebugKeys::_slug(id));
    auto* line = rowLayout(this, {0, kPadding, 0, kPadding}, kGap);
    check_->setObjectName(QStringLiteral("llm_skill_picker_check_") + MCPDebugKeys::_slug(id));
    // Set before the signal is connected, so building a ticked tile does not call onToggle as if
    // the user had clicked.
    check_->setChecked(settings.ticked);
    check_->setEnabled(settings.selectable);
    check_->setAccessibleName(QString::fromStdString(skill.title()));
    connect(check_, &QCheckBox::toggled, this, [onToggle = settings.onToggle](bool on) {
        if (onToggle)
            onToggle(on);
    });
    line->addWidget(check_, 0, Qt::AlignTop);
    // A category without a label falls back to the general glyph.
    const std::optional<SkillLabel> category = skillCategoryLabel(skill.category());
    // Copied out because the colour function can run after `settings` is gone.
    const bool ticked = settings.ticked;
    line->addWidget(glyphLabel(category ? category->glyph : QStringLiteral("auto_awesome"), kIconSize,
                        [ticked](const ThemeData& theme) {
                            return ticked ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
                        }),
        0, Qt::AlignTop);

    auto* text = columnLayout(2);
    auto* title = themedElidedLabel(QString::fromStdString(skill.title()), settings.compact ? 4 : 2,
        styleLook(&TextTheme::bodyMedium, onSurface()));
    auto* metadata = new SkillMetadataRow(skill, settings.inspection, settings.selectable, settings.onOpenInspection);
    if (settings.compact) {
        text->addWidget(title);
        text->addWidget(metadata);
    } else {
        auto* head = rowLayout(kGap);
        head->addWidget(title, 1);
        head->addWidget(metadata, 0, Qt::AlignTop);
        text->addLayout(head);
    }
    const QString summary = skillShortDescription(skill);
    // A skill without a summary gets no label at all, so no blank line is left under the title.
    if (!summary.isEmpty())
        text->addWidget(themedElidedLabel(summary, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    line->addLayout(text, 1);
}

} // namespace tolvane
