// What the software page derives from the records: capability groups, action labels, the copied
// guides, the one-click ids, the manifest's source line and the repair button's label.

#include "core/debug/mcp_debug_keys.h"
#include "features/environment/software/presentation/pages/parts/software_manifest_details.h"
#include "features/environment/software/presentation/pages/parts/software_page_actions.h"
#include "features/environment/software/presentation/pages/parts/software_repair_button.h"
#include "features/environment/software/presentation/pages/parts/software_setup_guide.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Starts from a detected item, and each test then changes the fields it is about. The id is empty
// by default, for items known by name alone.
SoftwareItem ready(const char* name, const char* id = "")
{
    SoftwareItem item;
    item.name = QString::fromUtf8(name);
    item.componentId = QString::fromUtf8(id);
    item.detected = true;
    return item;
}

TEST(SoftwarePageRules, CapabilityGroupsFollowTheirComponents)
{
    SoftwareInfo info;
    SoftwareItem npm = ready("npm", "npm");
    npm.detected = false;
    // The last four items carry no id, so the LibreOffice group can only be found by name. Line
    // order matters too: npm sits at index 1, which the test later flips to detected.
    info.software = {ready("Node.js", "nodejs"), npm, ready("Python"), ready("pip"), ready("Mermaid CLI"), ready("LibreOffice")};
    const QList<CapabilityGroup> groups = buildCapabilityGroups(info);
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].label, QStringLiteral("MCP 自动安装"));
    EXPECT_FALSE(groups[0].ready) << "npm is missing";
    EXPECT_FALSE(groups[1].ready) << "Mermaid needs npm too";
    EXPECT_TRUE(groups[2].ready) << "document conversion needs LibreOffice alone";
    EXPECT_FALSE(groups[3].ready) << "media tools are looked up by id and absent here";
    info.software[1].detected = true;
    EXPECT_TRUE(buildCapabilityGroups(info)[0].ready);
}

TEST(SoftwarePageRules, ActionLabels)
{
    // The same item walks through the labels in order of precedence: missing gives install,
    // detected without verified runtime dependencies gives repair, and only then comes upgrade,
    // with the version named if one is recommended.
    SoftwareItem item = ready("Node.js", "nodejs");
    item.detected = false;
    EXPECT_EQ(softwareActionLabel(item), QStringLiteral("安装 Node.js"));
    item.detected = true;
    item.kind = SoftwareComponentKind::executable;
    EXPECT_EQ(softwareActionLabel(item), QStringLiteral("修复 Node.js 及其运行依赖"));
    item.runtimeDependenciesVerified = true;
    item.minRecommendedVersion = QStringLiteral("18");
    EXPECT_EQ(softwareActionLabel(item), QStringLiteral("升级 Node.js 到 18 或更高版本"));
    item.minRecommendedVersion.clear();
    EXPECT_EQ(softwareActionLabel(item), QStringLiteral("升级 Node.js"));
}

TEST(SoftwarePageRules, CopiedGuidesAndOneClickIds)
{
    SoftwareInfo info;
    info.os = QStringLiteral("linux");
    SoftwareItem node = ready("Node.js", "nodejs");
    node.detected = false;
    node.minRecommendedVersion = QStringLiteral("18");
    node.installGuideLinux = QStringLiteral("apt install nodejs");
    SoftwareItem anonymous = ready("Tool");
    anonymous.versionOutdated = true;
    anonymous.installUrl = QStringLiteral("https://example.test/tool");
    // Tool stands first in the records but second in the expected text, after the missing Node.js,
    // and the ready pip does not appear. Node.js shows its Linux guide, while Tool has none and
    // shows its address.
    info.software = {anonymous, node, ready("pip", "pip")};
    EXPECT_EQ(allGuidesText(info),
        QStringLiteral("# Node.js - 未安装\n推荐版本: >= 18\napt install nodejs\n\n# Tool - 建议升级\nhttps://example.test/tool"));
    EXPECT_EQ(oneClickComponentIds(info), QStringList{QStringLiteral("nodejs")}) << "an item without id is left out";
}

TEST(SoftwarePageRules, ManifestSourcesRepairLabelsAndItemKeys)
{
    SoftwareItem item = ready("Mermaid CLI", "mermaid-cli");
    EXPECT_FALSE(hasManifest(item));
    // The mirror has no address, so it is listed by name without brackets. The arrow keeps the
    // order of the sources.
    item.packageSources = {{QStringLiteral("npmjs"), QStringLiteral("https://registry.npmjs.org")}, {QStringLiteral("mirror"), {}}};
    EXPECT_EQ(packageSourcesLine(item), QStringLiteral("候选源: npmjs (https://registry.npmjs.org) -> mirror"));
    item.licenseExpression = QStringLiteral("MIT");
    item.dependencyComponentIds = {QStringLiteral("nodejs"), QStringLiteral("npm")};
    // The sources set above do not appear among these lines; they have a line of their own.
    EXPECT_EQ(manifestLines(item), (QStringList{QStringLiteral("许可证: MIT"), QStringLiteral("直接依赖: nodejs, npm")}));

    // This item is detected, which would otherwise give the repair and upgrade label, so the
    // package-manager id takes precedence.
    EXPECT_EQ(repairButtonLabel(ready("APT", "package-manager")), QStringLiteral("优先处理包管理器"));
    EXPECT_EQ(repairButtonLabel(item), QStringLiteral("修复/升级"));
    item.detected = false;
    EXPECT_EQ(repairButtonLabel(item), QStringLiteral("安装"));
    // The name is lowercased and its dot becomes an underscore: "Node.js" gives "node_js".
    EXPECT_EQ(MCPDebugKeys::environmentSoftwareItem(QStringLiteral("Node.js")), QStringLiteral("environment_software_item_node_js"));
}

} // namespace
} // namespace tolvane
