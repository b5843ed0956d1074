#pragma once

// What sets the eight plug-in settings pages apart: the header icon, the tabs and their order,
// fixed or translated labels, the connection chip, the operation notices and the model tab.

#include "core/theme/theme_data.h"
#include "core/state/provider.h"

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tolvane {

class PluginKindOperationNotifier;

enum class PluginTabRole { debug, config, instance, model };

struct PluginPageLayout {
    brivanta::client::common::WorkerType workerType;
    QString headerGlyph;
    // The image OCR and rerank pages translate their labels; the others show fixed English ones.
    bool translatedLabels = false;
    bool hasConfig = true;
    bool takesInstanceFlag = true;
    // The image OCR page puts Debug last and opens on Config.
    bool debugLast = false;
    // The analysis page opens on Model and orders Model, Instance, Debug, Config.
    bool modelFirst = false;
    // Only the shown tab's view exists: leaving a tab drops its view (and unsaved edits), coming
    // back builds it afresh.
    bool dropsLeftTabs = false;
    // The image OCR page's chip follows its channel; every other chip is fixed.
    bool liveChip = false;
    QString chipTooltip;
    bool showsNotices = true;
    const NotifierProvider<PluginKindOperationNotifier>* operations = nullptr;
    QString modelTitle;
    QString modelGlyph;
    std::function<QColor(const ThemeData&)> modelAccent;
};

// None for a worker type without one of the eight pages.
std::optional<PluginPageLayout> pluginPageLayoutFor(brivanta::client::common::WorkerType workerType);

std::vector<PluginTabRole> pluginTabRoles(const PluginPageLayout& layout, bool showDebugTab, bool showInstanceTab);
QString pluginTabKey(PluginTabRole role);
QString pluginTabLabel(const PluginPageLayout& layout, PluginTabRole role);
QString pluginTabGlyph(PluginTabRole role);

} // namespace tolvane
