/*
 * Makes the tonal repair button of a component and chooses its label by id and detection. The
 * constructor reads the item once and keeps no copy, so an owner whose item changes has to set the
 * label and the accessible name again from repairButtonLabel.
 */
#include "features/environment/software/presentation/pages/parts/software_repair_button.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"

namespace tolvane {

QString repairButtonLabel(const SoftwareItem& item)
{
    // The id is tested before detection, so the package manager keeps this label whether it is
    // missing or installed.
    if (item.componentId == QLatin1String("package-manager")) {
        return t("environment.software.package_manager_first", "优先处理包管理器");
    }
    return item.detected ? t("environment.software.repair_upgrade", "修复/升级") : t("environment.software.install", "安装");
}

SoftwareRepairButton::SoftwareRepairButton(const SoftwareItem& item, QWidget* parent)
    : QPushButton(repairButtonLabel(item), parent)
{
    setObjectName(QStringLiteral("environment_software_repair_") + item.componentId);
    setAccessibleName(text());
    setButtonVariant(this, ButtonVariant::tonal);
    setButtonIcon(this, AppIcon::build);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace tolvane
