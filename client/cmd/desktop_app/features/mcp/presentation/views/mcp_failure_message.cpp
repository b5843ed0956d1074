/*
 * Turns a failure value into the text for the page, using the data layer's key for the translation
 * and the Chinese literal beside each case as the text passed with it.
 */
#include "features/mcp/presentation/views/mcp_failure_message.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString mcpFailureMessage(MCPFeatureFailure failure)
{
    const QString key = mcpFeatureFailureKey(failure);
    // There is no default case, so a compiler that checks switches over enums can point out an
    // enumerator added without a text here. The key is looked up once above, so a new failure also
    // needs its key in mcpFeatureFailureKey.
    switch (failure) {
    case MCPFeatureFailure::loadServers: return tr(key, QStringLiteral("MCP 服务列表加载失败"));
    case MCPFeatureFailure::addServer: return tr(key, QStringLiteral("添加 MCP 服务失败"));
    case MCPFeatureFailure::updateServer: return tr(key, QStringLiteral("更新 MCP 服务失败"));
    case MCPFeatureFailure::removeServer: return tr(key, QStringLiteral("删除 MCP 服务失败"));
    case MCPFeatureFailure::refreshTools: return tr(key, QStringLiteral("刷新工具失败"));
    case MCPFeatureFailure::loadTools: return tr(key, QStringLiteral("MCP 工具列表加载失败"));
    case MCPFeatureFailure::updateTool: return tr(key, QStringLiteral("切换工具失败"));
    case MCPFeatureFailure::loadMarket: return tr(key, QStringLiteral("MCP 市场加载失败"));
    case MCPFeatureFailure::syncMarket: return tr(key, QStringLiteral("市场目录同步失败，显示的可能不是最新条目"));
    case MCPFeatureFailure::prepareInstall: return tr(key, QStringLiteral("准备安装计划失败"));
    case MCPFeatureFailure::installServer: return tr(key, QStringLiteral("安装失败，请查看安装记录"));
    case MCPFeatureFailure::prepareUpgrade: return tr(key, QStringLiteral("准备升级计划失败"));
    case MCPFeatureFailure::upgradeServer: return tr(key, QStringLiteral("升级失败，请查看安装记录"));
    case MCPFeatureFailure::cancelUpgrade: return tr(key, QStringLiteral("取消升级失败"));
    case MCPFeatureFailure::loadInstallAudits: return tr(key, QStringLiteral("安装记录加载失败"));
    case MCPFeatureFailure::loadWebSearch: return tr(key, QStringLiteral("网络搜索设置加载失败"));
    case MCPFeatureFailure::saveWebSearch: return tr(key, QStringLiteral("网络搜索设置保存失败"));
    }
    // Reached only for a value that matches no case; the caller then gets a null QString, which
    // shows as empty text.
    return {};
}

} // namespace tolvane
