/*
 * Turns a fixed table of libraries and licences into a list of tiles and places it as one section
 * below a line with the application's name and version.
 */
#include "features/settings/hub/open_source_licenses_page.h"

#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/widgets/text/themed_text.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

OpenSourceLicensesPage::OpenSourceLicensesPage(const QString& applicationName, const QString& version, QWidget* parent)
    : SettingsSubPage(t("settings.about.license"), parent)
{
    setObjectName(QStringLiteral("open_source_licenses_page"));
    const struct {
        const char* name;
        const char* licence;
    } libraries[] = {
        {"Qt 6", "LGPL-3.0"},
        {"QCoro", "MIT"},
        {"gRPC", "Apache-2.0"},
        {"Protocol Buffers", "BSD-3-Clause"},
        {"OpenSSL", "Apache-2.0"},
        {"nlohmann/json", "MIT"},
        {"libcurl", "curl"},
        {"libarchive", "BSD-2-Clause"},
        {"qpdf", "Apache-2.0"},
        {"ZXing-C++", "Apache-2.0"},
        {"OpenCC", "Apache-2.0"},
        {"giflib", "MIT"},
        {"GStreamer", "LGPL-2.1"},
        {"Material Icons", "Apache-2.0"},
        {"Font Awesome Free", "OFL-1.1 / MIT"},
        {"Noto Sans CJK", "OFL-1.1"},
    };
    QList<QWidget*> rows;
    for (const auto& library : libraries) {
        // The divider goes in before each tile except the first, so the sixteen libraries give 16
        // tiles and 15 dividers, 31 widgets in all, with no divider at the end.
        if (!rows.isEmpty()) {
            rows.append(settingsDivider());
        }
        // Names are read as UTF-8 and may hold any letters, while licences are read as Latin-1 and
        // have to stay within it. No tap action is passed.
        rows.append(new SettingsTile(settingsGlyph(QStringLiteral("code")), QString::fromUtf8(library.name),
            QString::fromLatin1(library.licence), nullptr));
    }
    scrollArea()->setObjectName(QStringLiteral("open_source_licenses_list"));
    column()->addWidget(themedLabel(applicationName + QLatin1Char(' ') + version,
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600), QStringLiteral("open_source_licenses_app")));
    column()->addWidget(SettingsSectionBuilder::buildSection(rows, QStringLiteral("gavel"), t("settings.about.license")));
}

} // namespace tolvane
