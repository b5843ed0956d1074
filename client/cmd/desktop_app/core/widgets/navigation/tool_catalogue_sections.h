#pragma once

// The sections of a catalogue page made from its table, in order and `gap` apart: each section's
// title is looked up by its key, its cards are made by `makeCard`, and `addSection` puts the
// section in (the catalogue page's own step, which also hands it to the search). The table is a
// function of the theme, whose rows are the same under every theme but their accents: a section
// reads its accent from it again as it paints, so the page shows the theme in force, however
// early it was built.
//
//   addToolCatalogueSections(column, videoToolSections, kSectionGap,
//                            [this](const VideoToolEntry& tool) { return new ToolCard(...); },
//                            [this](QVBoxLayout& sections, ToolSection* section) { addSection(sections, section); });
//
// A section row has titleKey, titleFallback, glyph, accent and a list of tools.

#include "core/i18n/tr.h"
#include "core/theme/theme_host.h"
#include "core/widgets/cards/tool_section.h"

#include <QList>
#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

// A column for a catalogue's sections, `gap` apart, at the end of `column`. A layout puts no
// spacing beside a hidden widget, so sections a search hides leave no empty band behind (a spacer
// between them would stay).
inline QVBoxLayout* sectionColumnIn(QVBoxLayout& column, int gap)
{
    auto* sections = new QVBoxLayout;
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(gap);
    column.addLayout(sections);
    return sections;
}

template <class SectionsOf, class MakeCard, class AddSection>
void addToolCatalogueSections(QVBoxLayout& column, SectionsOf sectionsOf, int gap, MakeCard makeCard,
                              AddSection addSection)
{
    QVBoxLayout* sectionColumn = sectionColumnIn(column, gap);
    const auto sections = sectionsOf(ThemeHost::of(nullptr));
    for (int s = 0; s < sections.size(); ++s) {
        const auto& section = sections[s];
        QList<QWidget*> cards;
        for (const auto& tool : section.tools) {
            cards.append(makeCard(tool));
        }
        const ToolSection::Accent accent = [sectionsOf, s](const ThemeData& theme) { return sectionsOf(theme)[s].accent; };
        addSection(*sectionColumn,
                   new ToolSection(tolvane::tr(section.titleKey, section.titleFallback), section.glyph, accent, cards));
    }
}

}  // namespace tolvane
