/*
 * Builds the settings widgets, with the output location as the main one. That setting keeps no
 * copy of the location or folder: it writes to and reads from the caller's strings by reference,
 * so these must outlive it. A choice or a picked folder is stored first and then announced, and
 * the bound widgets read the strings again. The two factories differ in who announces: the setting
 * itself on a free-form page, or the page's own updates on a one-file page.
 */
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"

#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPointer>

#include <cmath>

namespace tolvane {

QLabel* editorChipsHeading(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

SliderSettingTile* editorQualitySlider(const QString& label, int quality, std::function<void(int quality)> onQuality,
                                       const QString& key)
{
    // Nine divisions between 10 and 100 make steps of 10.
    return new SliderSettingTile({.label = label,
                                  .value = double(quality),
                                  .min = 10,
                                  .max = 100,
                                  .divisions = 9,
                                  .unit = QStringLiteral("%"),
                                  .onChanged = [onQuality = std::move(onQuality)](double v) { onQuality(int(std::lround(v))); },
                                  .key = key});
}

OutputLocationSetting::OutputLocationSetting(QString& location, QString& folder, std::function<void()> onLocation,
                                             std::function<void()> onPick, const QString& emptyText, const QString& keyPrefix,
                                             const Follow& follow)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 12);
    auto* choice = new SelectSettingTile(
        {.label = t("image_tools.common.output_location", "输出位置"),
         .value = location,
         .options = {{t("image_tools.common.same_directory", "原目录"),
                      QStringLiteral("same"), QStringLiteral("folder")},
                     {t("image_tools.common.custom", "自定义"),
                      QStringLiteral("custom"), QStringLiteral("create_new_folder")}},
         .onChanged = [this, &location, onLocation = std::move(onLocation)](const QVariant& value) {
             // The order matters: the bindings run inside sync() and read `location`, and the
             // caller's onLocation must find the new choice in place.
             location = value.toString();
             sync();
             onLocation();
         },
         .key = keyPrefix + QStringLiteral("_output_location")});
    column->addWidget(choice);
    OutputLocationRow* folderRow = outputFolderRow(std::move(onPick), keyPrefix + QStringLiteral("_output_folder"), emptyText);
    column->addWidget(folderRow);
    // Joins the caller's signal with the setting's own, so the three bindings below run on either
    // one. With the default `follow`, sync() is what refreshes them.
    const Follow changes{follow, {this, &OutputLocationSetting::changed}};
    // The tile is bound too, so a location changed elsewhere in the page's state shows here after
    // the next update.
    bindValue(choice, changes, [&location] { return location; }, &SelectSettingTile::setValue);
    bindValue(folderRow, changes, [&folder] { return folder; }, &OutputLocationRow::setPlace);
    bindShown(folderRow, changes, [&location] { return location == QLatin1String("custom"); });
}

OutputLocationSetting* pageOutputSetting(QWidget* page, std::shared_ptr<FilePicker> picker, QString& location, QString& folder,
                                         const QString& emptyText, const QString& keyPrefix)
{
    // The setting is the page's own widget, so the page and its state outlive every click; the
    // folder's answer comes only while the page is there, and is shown while the setting is.
    auto shown = std::make_shared<QPointer<OutputLocationSetting>>();
    // The pick callback has to be handed over before the setting exists, so it gets a shared
    // holder that is filled in afterwards. onLocation does nothing here because the setting has
    // already synced itself.
    auto* setting = new OutputLocationSetting(
        location, folder, [] {},
        [page, picker = std::move(picker), &folder, shown] {
            launchGuarded(pickFolderInto(picker, page, [&folder, shown](const QString& chosen) {
                folder = chosen;
                // The setting may be deleted while the folder dialog is open. The folder is still
                // stored in the page's state, and only the showing is skipped.
                if (*shown) {
                    (*shown)->sync();
                }
            }));
        },
        emptyText, keyPrefix);
    *shown = setting;
    return setting;
}

OutputLocationSetting* editorOutputSetting(OneFileToolPage& page, QString& location, QString& folder, const QString& emptyText,
                                           const QString& keyPrefix)
{
    // The folder's answer comes only while the page, and so its state, is there; the page shows
    // it on its update.
    return new OutputLocationSetting(
        location, folder, [&page] { page.refresh(); },
        [&page, &folder] {
            launchGuarded(pickFolderInto(page.picker(), &page, [&page, &folder](const QString& chosen) {
                folder = chosen;
                // No pointer to the setting is needed: it follows page.updates(), and the folder
                // is stored before the refresh so that the bindings read the new value.
                page.refresh();
            }));
        },
        emptyText, keyPrefix, page.updates());
}

}  // namespace tolvane
