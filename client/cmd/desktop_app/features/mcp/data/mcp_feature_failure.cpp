/*
 * Maps a failure value to its member name and derives the message key, the debug text and the log
 * line from that one name. A renamed member therefore changes all of these, including the key
 * under which its message is looked up.
 */
#include "features/mcp/data/mcp_feature_failure.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

namespace {

const TaggedLogger logger(QStringLiteral("MCPFeature"));

} // namespace

QString mcpFeatureFailureName(MCPFeatureFailure failure)
{
    // There is no default case, so compilers that check enum switches can warn when a new member
    // lacks a name.
    switch (failure) {
    case MCPFeatureFailure::loadServers: return QStringLiteral("loadServers");
    case MCPFeatureFailure::addServer: return QStringLiteral("addServer");
    case MCPFeatureFailure::updateServer: return QStringLiteral("updateServer");
    case MCPFeatureFailure::removeServer: return QStringLiteral("removeServer");
    case MCPFeatureFailure::refreshTools: return QStringLiteral("refreshTools");
    case MCPFeatureFailure::loadTools: return QStringLiteral("loadTools");
    case MCPFeatureFailure::updateTool: return QStringLiteral("updateTool");
    case MCPFeatureFailure::loadMarket: return QStringLiteral("loadMarket");
    case MCPFeatureFailure::syncMarket: return QStringLiteral("syncMarket");
    case MCPFeatureFailure::prepareInstall: return QStringLiteral("prepareInstall");
    case MCPFeatureFailure::installServer: return QStringLiteral("installServer");
    case MCPFeatureFailure::prepareUpgrade: return QStringLiteral("prepareUpgrade");
    case MCPFeatureFailure::upgradeServer: return QStringLiteral("upgradeServer");
    case MCPFeatureFailure::cancelUpgrade: return QStringLiteral("cancelUpgrade");
    case MCPFeatureFailure::loadInstallAudits: return QStringLiteral("loadInstallAudits");
    case MCPFeatureFailure::loadWebSearch: return QStringLiteral("loadWebSearch");
    case MCPFeatureFailure::saveWebSearch: return QStringLiteral("saveWebSearch");
    }
    // Reached only by a value outside the enum. The empty name then leaves just the prefix in the
    // key and in the debug text.
    return {};
}

QString mcpFeatureFailureKey(MCPFeatureFailure failure)
{
    QString snake;
    for (const QChar c : mcpFeatureFailureName(failure)) {
        // An upper-case letter becomes an underscore and its lower-case form, so
        // "loadInstallAudits" gives "load_install_audits". Two capitals in a row would each get an
        // underscore, which matters when naming a new member.
        if (c.isUpper())
            snake += QLatin1Char('_') + c.toLower();
        else
            snake += c;
    }
    return QStringLiteral("settings.mcp.failure.") + snake;
}

QString toString(MCPFeatureFailure failure)
{
    return QStringLiteral("MCPFeatureFailure.") + mcpFeatureFailureName(failure);
}

void reportMCPFeatureFailure(MCPFeatureFailure failure)
{
    // The name is logged rather than the message key, for example "failure=syncMarket".
    logger.e(QStringLiteral("MCP 功能操作失败: failure=") + mcpFeatureFailureName(failure));
}

} // namespace tolvane
