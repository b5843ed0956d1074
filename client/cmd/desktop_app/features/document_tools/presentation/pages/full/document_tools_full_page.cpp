/*
 * Fills the document tool catalogue from the table of sections: an entry becomes a card in its
 * section, and a click on it opens the tool by its id. The column that holds the sections is also
 * the scope of the search. At each resize it picks the wide or the narrow layout and sets its own
 * margins and the limits of the section grids to match.
 */
#include "features/document_tools/presentation/pages/full/document_tools_full_page.h"

#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_catalog.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"
#include "core/widgets/navigation/tool_catalogue_sections.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSectionGap = 32;
constexpr int kWidePadding = 24;
constexpr int kNarrowPadding = 16;
// The limit itself counts as wide: 600 gets the padding of 24, 599 that of 16.
constexpr int kWideFrom = 600;
// The widest column of the catalogue grid, so that every description fits the card; the
// columns fill the line, so none is left empty beside them.
constexpr double kCardWidth = 240;
constexpr int kNarrowCardWidth = 220;
constexpr int kWideCardSpacing = 16;
constexpr int kNarrowCardSpacing = 12;

// Keeps the column's margin at the page padding of its width (24 from 600 on, else 16), and the
// sections' grids at the columns and gaps of that width.
class PaddedColumn : public ToolCatalogSearchScope {
public:
    using ToolCatalogSearchScope::ToolCatalogSearchScope;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // Goes by the column's own width and not the window's, so whatever stands beside the page
        // is already taken off.
        const bool wide = width() >= kWideFrom;
        const int padding = wide ? kWidePadding : kNarrowPadding;
        layout()->setContentsMargins(padding, padding, padding, padding);
        // The sections are looked up at each resize, at whatever depth they sit, so one added
        // later needs no registration here. A column 700 wide gives them 240 and gaps of 16, one
        // 500 wide gives them 220 and gaps of 12.
        for (ToolSection* section : findChildren<ToolSection*>()) {
            section->setColumnsAtMost(wide ? int(kCardWidth) : kNarrowCardWidth, wide ? kWideCardSpacing : kNarrowCardSpacing);
        }
        // The base handler runs last, with the new margins and grid limits already in place.
        ToolCatalogSearchScope::resizeEvent(event);
    }
};

}  // namespace

DocumentToolsFullPage::DocumentToolsFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent)
    : ToolCatalogPage(std::move(onOpenTool), parent)
{
    setObjectName(QStringLiteral("document_tools_full_page"));
    const ToolCatalogHeader header{tolvane::tr(QStringLiteral("document_tools.title"), QStringLiteral("文档工具")),
                                   QStringLiteral("document_tools_app_bar_title"), kWidePadding};
    const SearchHint search{tolvane::tr(QStringLiteral("document_tools.search_hint"), QStringLiteral("搜索文档工具")),
                            QStringLiteral("document.tool_search")};
    buildCatalog(header, new PaddedColumn, search, [this](QVBoxLayout& column) {
        column.addSpacing(kWidePadding);
        addToolCatalogueSections(
            column, documentToolSections, kSectionGap,
            [this](const DocumentToolEntry& tool) {
                // Copied for the click handler, which runs long after the reference `tool` has
                // gone out of scope.
                const QString id = tool.id;
                // The debug key is made from the title's translation key and not from the shown
                // title, so it stays the same in each language.
                return new ToolCard(tool.glyph, tolvane::tr(tool.titleKey, tool.titleFallback),
                                    tolvane::tr(tool.descriptionKey, tool.descriptionFallback), [this, id] { openTool(id); },
                                    MCPDebugKeys::documentFullTool(tool.titleKey), QString(), kCardWidth);
            },
            [this](QVBoxLayout& sections, ToolSection* section) { addSection(sections, section); });
    });
}

}  // namespace tolvane
