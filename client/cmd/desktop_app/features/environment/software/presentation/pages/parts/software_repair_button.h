#pragma once

// The repair button of a component card: "优先处理包管理器" for the package manager, "修复/升级"
// for a detected component, else "安装". Always enabled.

#include "features/environment/software/domain/models/software_info.h"

#include <QPushButton>

namespace tolvane {

QString repairButtonLabel(const SoftwareItem& item);

class SoftwareRepairButton : public QPushButton {
    Q_OBJECT
public:
    explicit SoftwareRepairButton(const SoftwareItem& item, QWidget* parent = nullptr);
};

} // namespace tolvane
