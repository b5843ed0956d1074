#pragma once

// The tool pages as a user finds them: each card of a tool route's catalogue is a way to one,
// opened fresh each time, named by its class, and left by its back button.

#include "routed_app.h"
#include "tool_page_widgets.h"

#include "core/router/leave_guard.h"

#include "core/widgets/navigation/catalogue_tool_stack_page.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <functional>

#include <vector>

namespace tolvane::test {

// How a tool page is reached: the card tapped on a catalogue route.
struct ToolWay {
    QString location;
    int card = 0;
};

class ToolCatalogues : public RoutedApp {
protected:
    explicit ToolCatalogues(std::vector<Override> overrides, Language language) : RoutedApp(std::move(overrides), language) {}

    CatalogueToolStackPage* catalogue() const
    {
        QWidget* page = shownPage();
        if (auto* stack = qobject_cast<CatalogueToolStackPage*>(page)) {
            return stack;
        }
        return page ? page->findChild<CatalogueToolStackPage*>() : nullptr;
    }
    // Opens the tool a way leads to, fresh; null when nothing opened.
    QWidget* openTool(const ToolWay& way)
    {
        // The area starts afresh: what the page in front holds is given up, as in leave().
        if (QWidget* front = shownPage()) {
            qDeleteAll(front->findChildren<LeaveGuard*>());
        }
        router().go(way.location);
        settle();
        CatalogueToolStackPage* tools = catalogue();
        if (tools == nullptr) {
            return nullptr;
        }
        const QList<QWidget*> cards = shownOf(tools->topPage(), [](QWidget* w) { return qobject_cast<TappableCard*>(w); });
        if (way.card >= cards.size()) {
            return nullptr;
        }
        const QString before = router().location();
        tap(cards.at(way.card));
        settle();
        closeOpenDialogs();
        if (router().location() != before) {
            return shownPage();
        }
        return tools->depth() > 1 ? tools->topPage() : nullptr;
    }
    // Every way to a tool: each card of the tool routes' catalogues.
    QList<ToolWay> toolWays()
    {
        QList<ToolWay> ways;
        for (const char* route : {"/image-tools", "/document-tools", "/video-tools", "/convert"}) {
            router().go(QString::fromLatin1(route));
            settle();
            CatalogueToolStackPage* tools = catalogue();
            EXPECT_NE(tools, nullptr) << route;
            const int cards = tools ? int(shownOf(tools->topPage(), [](QWidget* w) { return qobject_cast<TappableCard*>(w); }).size()) : 0;
            EXPECT_GT(cards, 0) << route;
            for (int card = 0; card < cards; ++card) {
                ways.append({QString::fromLatin1(route), card});
            }
        }
        return ways;
    }
    // The tools a run of the walks is kept to, by parts of their names, from TOLVANE_WALK_TOOLS
    // (comma-separated, e.g. "image_compress_page,pdf_merge"): for a developer's look at a few
    // pages. Empty: every tool.
    static QStringList toolsWalkedOnly()
    {
        return qEnvironmentVariable("TOLVANE_WALK_TOOLS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    static bool walked(const QString& name)
    {
        const QStringList only = toolsWalkedOnly();
        return only.isEmpty() || std::any_of(only.cbegin(), only.cend(), [&name](const QString& part) { return name.contains(part); });
    }
    // Each tool page the catalogues lead to, once, opened fresh and handed to `visit` with the
    // way to it and its name; how many were visited.
    int forEachTool(const std::function<void(const ToolWay& way, QWidget* tool, const QString& name)>& visit)
    {
        QSet<QString> seen;
        for (const ToolWay& way : toolWays()) {
            QWidget* tool = openTool(way);
            const QString name = toolName(tool);
            if (name.isEmpty() || seen.contains(name) || !walked(name)) {
                continue;
            }
            seen.insert(name);
            visit(way, tool, name);
        }
        return int(seen.size());
    }
    // The tool a way opens, as the walks name it; empty when the way leads to no tool page of
    // its own (nothing, or another catalogue, whose tools are walked there).
    static QString toolName(QWidget* tool)
    {
        if (tool == nullptr || qobject_cast<CatalogueToolStackPage*>(tool) || tool->findChild<CatalogueToolStackPage*>()) {
            return QString();
        }
        return QString::fromLatin1(tool->metaObject()->className()) + QLatin1Char(' ') + tool->objectName();
    }

    // Leaves the tool page the way a user does: by its back button, else the router's back. The
    // user gives up what the page holds (the text typed into a text tool): the question leaving
    // it would ask has walks and tests of its own.
    void leave(QWidget* tool)
    {
        qDeleteAll(tool->findChildren<LeaveGuard*>());
        for (QWidget* back : shownOf(tool, isBack)) {
            tap(back);
            return;
        }
        if (CatalogueToolStackPage* tools = catalogue(); tools && tools->depth() > 1) {
            tools->pop();
        } else if (router().canPop()) {
            router().pop();
        } else {
            router().go(QStringLiteral("/"));
        }
    }
};

}  // namespace tolvane::test
