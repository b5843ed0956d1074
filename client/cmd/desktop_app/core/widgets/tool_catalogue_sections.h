#pragma once

// The sections of a catalogue page made from its table, in order and `gap` apart: each section's
// title is looked up by its key, its cards are made by `makeCard`, and `addSection` puts the
// section in (the catalogue page's own step, which also hands it to the search).
//
//   addToolCatalogueSections(column, videoToolSections(themeOf(this)), kSectionGap,
//                            [this](const VideoToolEntry& tool) { return new ToolCard(...); },
//                            [this, &column](ToolSection* section) { addSection(column, section); });
//
// A section row has titleKey, titleFallback, glyph, accent and a list of tools.

#include "core/i18n/tr.h"
#include "core/widgets/cards/tool_section.h"

#include <QList>
#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

template <class Section, class MakeCard, class AddSection>
void addToolCatalogueSections(QVBoxLayout& column, const QList<Section>& sections, int gap, MakeCard makeCard,
                              AddSection addSection)
{
    for (int s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        QList<QWidget*> cards;
        for (const auto& tool : section.tools) {
            cards.append(makeCard(tool));
        }
        addSection(new ToolSection(tolvane::tr(section.titleKey, section.titleFallback), section.glyph, section.accent, cards));
        if (s + 1 < sections.size()) {
            column.addSpacing(gap);
        }
    }
}

}  // namespace tolvane
