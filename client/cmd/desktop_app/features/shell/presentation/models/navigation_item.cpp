/*
 * Holds the sidebar's table and the router's branch list, and translates between locations, table
 * rows and branch numbers. Rows and branches are two separate numberings that are joined only by
 * the route string, so a route has to be spelled the same in both lists. Location lookups walk the
 * table and take the first row whose route covers the path; the selection prefers the router's
 * current branch and uses the path as a fallback.
 */
#include "features/shell/presentation/models/navigation_item.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"

namespace tolvane {

namespace {

const QString kAuthRequired = QStringLiteral("/auth/required");
const QString kSettings = QStringLiteral("/settings");

NavigationItem item(const char* glyph, const char* label, const char* key, const char* route, NavGroup group)
{
    const QString icon = QString::fromLatin1(glyph);
    // The label is decoded as UTF-8 because the table's default labels contain Chinese text; the
    // glyph, key and route are plain ASCII.
    return {icon, icon, QString::fromUtf8(label), QString::fromLatin1(key), QString::fromLatin1(route), group};
}

}  // namespace

QString NavigationItem::translatedLabel() const
{
    return tolvane::tr(labelKey, label);
}

QString NavigationItem::automationKey() const
{
    return MCPDebugKeys::navRoute(route);
}

QList<NavigationItem> getNavigationItems()
{
    // A row's position is the index the lookups return, so reordering rows changes those numbers.
    // Home has to stay first, because an unmatched location falls back to index 0.
    return {
        item("home", "首页", "nav.home", "/", NavGroup::home),
        item("manage_search", "搜索", "nav.search", "/file-index", NavGroup::tools),
        item("image", "图片工具", "nav.image", "/image-tools", NavGroup::tools),
        item("description", "文档工具", "nav.document", "/document-tools", NavGroup::tools),
        item("video_library", "视频工具", "nav.video", "/video-tools", NavGroup::tools),
        item("swap_horiz", "格式转换", "nav.convert", "/convert", NavGroup::tools),
        item("smart_toy", "AI 工作区", "nav.llm", "/llm", NavGroup::ai),
        item("library_books", "知识库", "nav.knowledge_base", "/knowledge-base", NavGroup::ai),
        item("monitor_heart", "任务监控", "nav.task_monitor", "/task-monitor", NavGroup::ai),
        item("lan", "LAN 通道", "nav.lan", "/lan-sharing", NavGroup::communication),
        item("record_voice_over", "会议记录", "nav.meeting", "/meeting", NavGroup::communication),
        item("graphic_eq", "语音工作台", "nav.voice_production", "/voice-production",
             NavGroup::communication),
        item("translate", "文本翻译", "nav.translation", "/translation", NavGroup::communication),
        item("text_snippet", "文本分析", "nav.text_analysis", "/text-analysis", NavGroup::ai),
        item("eco", "环境检测", "nav.environment", "/environment", NavGroup::utility),
        item("stars", "赚取积分", "earn.title", "/earn-credits", NavGroup::settings),
        item("settings", "设置", "nav.settings", "/settings", NavGroup::settings),
    };
}

const QList<QString>& shellBranchRoutes()
{
    // A route's position here is its branch number, so the order must agree with the router's.
    // Settings is branch 15 but row 16 in the table, and "/earn-credits" is branch 16 but row 15.
    // The static list is built once, which keeps the returned reference valid.
    static const QList<QString> routes{
        QStringLiteral("/"), QStringLiteral("/file-index"), QStringLiteral("/image-tools"),
        QStringLiteral("/document-tools"), QStringLiteral("/video-tools"), QStringLiteral("/convert"),
        QStringLiteral("/llm"), QStringLiteral("/knowledge-base"), QStringLiteral("/task-monitor"),
        QStringLiteral("/lan-sharing"), QStringLiteral("/meeting"), QStringLiteral("/voice-production"),
        QStringLiteral("/translation"), QStringLiteral("/text-analysis"), QStringLiteral("/environment"),
        QStringLiteral("/settings"), QStringLiteral("/earn-credits")};
    return routes;
}

bool routeMatchesPath(const QString& route, const QString& path)
{
    if (path == route) {
        return true;
    }
    // The added slash makes the match end at a path segment: "/convert" covers "/convert/audio"
    // but not "/converter".
    return route != QStringLiteral("/") && path.startsWith(route + QLatin1Char('/'));
}

int navigationIndexForLocation(const QString& path)
{
    const auto items = getNavigationItems();
    // No table route covers this path, so without the special case it would select home. The
    // settings row is found by its route, so its position may change.
    if (path == kAuthRequired) {
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].route == kSettings) {
                return i;
            }
        }
    }
    for (int i = 0; i < items.size(); ++i) {
        if (routeMatchesPath(items[i].route, path)) {
            return i;
        }
    }
    return 0;
}

int selectedNavigationIndex(const QString& path, int currentBranch)
{
    const int fromPath = navigationIndexForLocation(path);
    // Tested before the branch lookup, which would otherwise select the row of whichever branch
    // the router still reports.
    if (path == kAuthRequired) {
        return fromPath;
    }
    // Converts a branch number to a row through the route: branch 15 gives row 16. A branch with
    // no row, such as -1, falls through to the row found from the path.
    const auto items = getNavigationItems();
    for (int i = 0; i < items.size(); ++i) {
        if (branchIndexForRoute(items[i].route) == currentBranch) {
            return i;
        }
    }
    return fromPath;
}

int branchIndexForRoute(const QString& route)
{
    return shellBranchRoutes().indexOf(route);
}

QString pageTitleForLocation(const QString& path)
{
    // Unlike the row lookup, this has no case for "/auth/required", so that page gets the
    // application title.
    for (const auto& row : getNavigationItems()) {
        if (routeMatchesPath(row.route, path)) {
            return row.translatedLabel();
        }
    }
    return tolvane::tr(QStringLiteral("app.title"), QStringLiteral("Tolvane"));
}

}  // namespace tolvane
