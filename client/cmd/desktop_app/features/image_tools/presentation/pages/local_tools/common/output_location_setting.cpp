/*
 * Pairs the location choice with a folder box and leaves the state to its owner. A pick in either
 * part only calls the owner's callback; the owner then passes the new values to sync(), which sets
 * both parts. The constructor ends with the same call, so the first display follows the same rules
 * as later ones.
 */
#include "features/image_tools/presentation/pages/local_tools/common/output_location_setting.h"

#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "core/i18n/tr.h"
#include "core/widgets/box_layout.h"

#include <QVBoxLayout>

namespace tolvane {

OutputLocationSetting::OutputLocationSetting(const QString& location, const QString& folder,
                                             std::function<void(const QString&)> onLocation,
                                             std::function<void()> onPickFolder, const QString& emptyText,
                                             const QString& keyPrefix, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 12);
    choice_ = new SelectSettingTile(
        {.label = tolvane::tr(QStringLiteral("image_tools.common.output_location"), QStringLiteral("输出位置")),
         .value = location,
         .options = {{tolvane::tr(QStringLiteral("image_tools.common.same_directory"), QStringLiteral("原目录")),
                      QStringLiteral("same"), QStringLiteral("folder")},
                     {tolvane::tr(QStringLiteral("image_tools.common.custom"), QStringLiteral("自定义")),
                      QStringLiteral("custom"), QStringLiteral("create_new_folder")}},
         .onChanged = [onLocation](const QVariant& value) { onLocation(value.toString()); },
         .key = keyPrefix + QStringLiteral("_output_location")});
    // Both keys grow from the prefix: "local_tool" gives "local_tool_output_location" and
    // "local_tool_output_folder".
    column->addWidget(choice_);
    folderBox_ = outputFolderRow(std::move(onPickFolder), keyPrefix + QStringLiteral("_output_folder"), emptyText);
    column->addWidget(folderBox_);
    sync(location, folder);
}

void OutputLocationSetting::sync(const QString& location, const QString& folder)
{
    choice_->setValue(location);
    // The folder is set even while the box is hidden, so going from "same" back to "custom" shows
    // the current one. The match is exact: a value other than "custom" hides the box.
    folderBox_->setPlace(folder);
    folderBox_->setVisible(location == QLatin1String("custom"));
}

}  // namespace tolvane
