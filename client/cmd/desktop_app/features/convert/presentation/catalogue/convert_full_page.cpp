/*
 * Assembles the catalogue page by handing the header, the search field and a callback to
 * buildCatalog(); the callback fills the column with one ToolSection of cards per catalogue
 * section. Texts are taken from the catalogue when that callback runs, while the accent is passed
 * as a function of the theme. A card's tap goes to openTool() with the tool's id, except for
 * "supported_formats", which shows a dialog over this page.
 */
#include "features/convert/presentation/catalogue/convert_full_page.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/catalogue/convert_catalogue.h"
#include "features/convert/presentation/catalogue/supported_formats_dialog.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"
#include "core/theme/theme_host.h"
#include "core/widgets/navigation/tool_catalogue_sections.h"
#include "core/widgets/text/themed_text.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSectionGap = 32;
constexpr int kPagePadding = 24;

// Maps the glyph name of a catalogue section to an icon. Whatever has no case falls through to the
// microphone, so a new section needs its own case here.
AppIcon sectionIcon(const QString& glyph)
{
    if (glyph == QLatin1String("image")) {
        return AppIcon::image;
    }
    if (glyph == QLatin1String("video_library")) {
        return AppIcon::smartDisplay;
    }
    if (glyph == QLatin1String("description")) {
        return AppIcon::description;
    }
    if (glyph == QLatin1String("build")) {
        return AppIcon::build;
    }
    return AppIcon::mic;  // the audio section
}

}  // namespace

ConvertFullPage::ConvertFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent)
    : ToolCatalogPage(std::move(onOpenTool), parent)
{
    setObjectName(QStringLiteral("convert_full_page"));
    const ToolCatalogHeader header{tolvane::tr(QStringLiteral("nav.convert"), QStringLiteral("格式转换")),
                                   QStringLiteral("convert_app_bar_title"), kPagePadding};
    buildCatalog(header, new ToolCatalogSearchScope,
                 {t("convert.tool_search", "搜索格式转换工具"), QStringLiteral("convert.tool_search")},
                 [this](QVBoxLayout& column) {
        // The theme given here affects only accentColor, which the loop below does not read, since
        // the accent comes from convertSectionAccent().
        const QList<ConvertSectionEntry> sections = convertSections(ThemeHost::of(nullptr));
        QVBoxLayout& shownSections = *sectionColumnIn(column, kSectionGap);
        // `s` is also the index the accent function passes to convertSectionAccent(), so a section
        // skipped or moved here must keep its catalogue index for the colour to match.
        for (int s = 0; s < sections.size(); ++s) {
            const ConvertSectionEntry& section = sections[s];
            QList<QWidget*> cards;
            for (const ConvertToolEntry& tool : section.tools) {
                // Copied for the card's callback, which runs on a later tap, when `sections` and
                // its entries are gone.
                const QString id = tool.id;
                cards.append(new ToolCard(tool.glyph, tool.title, tool.description,
                                          [this, id] {
                                              if (id == QLatin1String("supported_formats")) {
                                                  // Fetched at the tap, so the category names are in
                                                  // the language in force then.
                                                  const SupportedFormatGroups groups = supportedFormatGroups();
                                                  showSupportedFormatsDialog(this, groups.formats, groups.categories);
                                              } else {
                                                  openTool(id);
                                              }
                                          },
                                          MCPDebugKeys::convertFullTool(id), tool.badge));
            }
            // The accent is read as the section paints: the theme in force, however early the page was built.
            const ToolSection::Accent accent = [s](const ThemeData& theme) { return convertSectionAccent(theme, s); };
            addSection(shownSections, new ToolSection(section.title, sectionIcon(section.glyph), accent, cards));
        }
        column.addSpacing(kSectionGap);
    });
}

}  // namespace tolvane
