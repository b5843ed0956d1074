/*
 * Builds a fixed page from a small table of glyph names and text keys. Each table row becomes one
 * tile, and the tiles go with their dividers into a single titled section in the page's column.
 */
#include "features/settings/developer/view/developer_settings_page.h"

#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"

#include "core/i18n/tr.h"

#include <QVBoxLayout>

namespace tolvane {

DeveloperSettingsPage::DeveloperSettingsPage(QWidget* parent)
    : SettingsSubPage(t("settings.developer.title"), parent)
{
    setObjectName(QStringLiteral("developer_settings_page"));
    const struct {
        const char* glyph;
        const char* key;
    } rows[] = {
        {"analytics", "settings.developer.analysis_quality.current_formula"},
        {"feedback", "settings.developer.analysis_quality.feedback"},
        {"schedule", "settings.developer.analysis_quality.decay"},
        {"warning", "settings.developer.analysis_quality.next_step"},
    };
    QList<QWidget*> tiles;
    for (const auto& row : rows) {
        if (!tiles.isEmpty()) {
            // Only between tiles, never before the first: the four rows give seven widgets, three
            // of them dividers.
            tiles.append(settingsDivider());
        }
        const QString key = QString::fromLatin1(row.key);
        // The description key is derived from the title key, so a new row needs both texts:
        // "….feedback" also looks up "….feedback.desc".
        tiles.append(new SettingsTile(settingsGlyph(QString::fromLatin1(row.glyph)), tolvane::tr(key),
            tolvane::tr(key + QStringLiteral(".desc")), nullptr));
    }
    column()->addWidget(SettingsSectionBuilder::buildSection(tiles, QStringLiteral("tune"),
        t("settings.developer.analysis_quality.title")));
}

} // namespace tolvane
