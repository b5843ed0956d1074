/*
 * Shows the catalogue data as cards: the constructor hands buildCatalog a lambda that fills the
 * column, and there addToolCatalogueSections is given videoToolSections, a function that makes a
 * card from an entry, and one that adds a finished section through addSection. A click on a card
 * leads to openTool with the entry's id.
 */
#include "features/video/presentation/pages/full/video_tools_full_page.h"

#include "features/video/presentation/pages/full/video_tools_catalog.h"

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
constexpr int kMargin = 24;

}  // namespace

VideoToolsFullPage::VideoToolsFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent)
    : ToolCatalogPage(std::move(onOpenTool), parent)
{
    setObjectName(QStringLiteral("video_tools_full_page"));
    const ToolCatalogHeader header{tolvane::tr(QStringLiteral("video_tools.full.title"), QStringLiteral("Video tools")),
                                   QStringLiteral("video_tools_app_bar_title"), kMargin};
    const SearchHint search{tolvane::tr(QStringLiteral("video_tools.search_hint"), QStringLiteral("Search video tools")),
                            QStringLiteral("video.tool_search")};
    buildCatalog(header, new ToolCatalogSearchScope, search, [this](QVBoxLayout& column) {
        column.addSpacing(kMargin);
        addToolCatalogueSections(
            column, videoToolSections, kSectionGap,
            [this](const VideoToolEntry& tool) {
                // Copied because the entry comes by reference, while the click handler below runs
                // much later.
                const QString id = tool.id;
                // The key is the same for each badge and the entry only brings the default, "Full"
                // for color_adjust, for example. Without a badge, as for trim, the card gets an
                // empty string.
                const QString badge = tool.badgeFallback
                                          ? tolvane::tr(QStringLiteral("video_tools.full.badge_full"), *tool.badgeFallback)
                                          : QString();
                return new ToolCard(tool.glyph, tolvane::tr(tool.titleKey, tool.titleFallback),
                                    tolvane::tr(tool.descriptionKey, tool.descriptionFallback), [this, id] { openTool(id); },
                                    MCPDebugKeys::videoFullTool(id), badge, ToolCard::catalogueWidth);
            },
            [this](QVBoxLayout& sections, ToolSection* section) { addSection(sections, section); });
    });
}

}  // namespace tolvane
