#include "features/video/presentation/pages/full/video_tools_full_page.h"

#include "features/video/presentation/pages/full/video_tools_catalog.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_frame.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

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
    const ToolCatalogHeader header{tolvane::tr(QStringLiteral("video_tools.full.title"), QStringLiteral("Video Tools")),
                                   QStringLiteral("video_tools_app_bar_title"), kMargin};
    const SearchHint search{tolvane::tr(QStringLiteral("video_tools.search_hint"), QStringLiteral("Search video tools")),
                            QStringLiteral("video.tool_search")};
    buildCatalog(header, new ToolCatalogSearchScope, search, [this](QVBoxLayout& column) {
        column.addSpacing(kMargin);
        const QList<VideoToolSection> sections = videoToolSections(themeOf(this));
        for (int s = 0; s < sections.size(); ++s) {
            const VideoToolSection& section = sections[s];
            QList<QWidget*> cards;
            for (const VideoToolEntry& tool : section.tools) {
                const QString id = tool.id;
                const QString badge = tool.badgeFallback
                                          ? tolvane::tr(QStringLiteral("video_tools.full.badge_full"), *tool.badgeFallback)
                                          : QString();
                cards.append(new ToolCard(tool.glyph, tolvane::tr(tool.titleKey, tool.titleFallback),
                                          tolvane::tr(tool.descriptionKey, tool.descriptionFallback),
                                          [this, id] { openTool(id); }, MCPDebugKeys::videoFullTool(id), badge,
                                          ToolCard::catalogueWidth));
            }
            addSection(column, new ToolSection(tolvane::tr(section.titleKey, section.titleFallback), section.glyph,
                                               section.accent, cards));
            if (s + 1 < sections.size()) {
                column.addSpacing(kSectionGap);
            }
        }
    });
}

}  // namespace tolvane
