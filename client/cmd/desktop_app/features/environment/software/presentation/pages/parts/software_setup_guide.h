#pragma once

// The setup guide at the top of the software page: ready or not, the four capability groups, and
// when something needs action the list of what to do, "复制全部指引", "一键安装/修复" and
// "重新检测". Its parts are made once and set to each new reading (setInfo) and to the language in
// force.

#include "features/environment/software/domain/models/software_info.h"
#include "features/environment/software/presentation/pages/parts/software_page_actions.h"
#include "features/environment/presentation/widgets/environment_card.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <memory>

namespace tolvane {

struct CapabilityGroup {
    QString label;
    QString glyph;
    bool ready = false;
};

// "MCP 自动安装", "Mermaid 图表", "文档转换", "音视频处理", in this order.
QList<CapabilityGroup> buildCapabilityGroups(const SoftwareInfo& info);
// "安装 x", "修复 x 及其运行依赖", "升级 x 到 v 或更高版本" or "升级 x".
QString softwareActionLabel(const SoftwareItem& item);
// The guides of every item that needs action, for the clipboard.
QString allGuidesText(const SoftwareInfo& info);
// The non-empty component ids of the items that need action, in repair order.
QStringList oneClickComponentIds(const SoftwareInfo& info);

class SoftwareSetupGuide : public EnvironmentCard {
    Q_OBJECT
public:
    SoftwareSetupGuide(const SoftwareInfo& info, SoftwarePageActions actions, QWidget* parent = nullptr);
    ~SoftwareSetupGuide() override;

    void setInfo(const SoftwareInfo& info);

signals:
    void infoChanged();

private:
    QWidget* capabilityChip(int group);
    QWidget* actionList();

    SoftwareInfo info_;
    // The rows of what to do, one per component that needs action.
    std::unique_ptr<KeyedWidgets<SoftwareItem>> actionRows_;
};

} // namespace tolvane
