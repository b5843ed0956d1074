#pragma once

// The frame of a tool catalogue page: a 56-pixel app bar with the page's title, then a borderless
// scroll area over the search scope, whose column opens with the search field and ends in a stretch.
//
//   buildToolCatalogFrame(this, {title, QStringLiteral("video_tools_app_bar_title"), 24}, scope_, search_,
//                         [&](QVBoxLayout& column) { ...add the sections... });

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

class ToolCatalogSearchField;
class ToolCatalogSearchScope;
class ToolSection;

struct ToolCatalogHeader {
    QString title;
    QString titleKey;  // the title label's object name
    int padding = 24;  // beside the title and around the column
};

// Lays `page` out; `addSections` fills the column between the search field and the stretch.
void buildToolCatalogFrame(QWidget* page, const ToolCatalogHeader& header, ToolCatalogSearchScope* scope,
                           ToolCatalogSearchField* search, const std::function<void(QVBoxLayout&)>& addSections);

// A catalogue page in that frame: a search field over the scope, and the sections it filters. A
// card of a section opens its tool through `openTool`, which hands the id to the page's owner.
//
//   buildCatalog({title, QStringLiteral("video_tools_app_bar_title"), 24}, new ToolCatalogSearchScope,
//                {hint, QStringLiteral("video.tool_search")}, [&](QVBoxLayout& column) {
//                    addSection(column, new ToolSection(...));
//                });
class ToolCatalogPage : public QWidget {
    Q_OBJECT
public:
    ToolCatalogSearchScope* searchScope() const { return scope_; }
    ToolCatalogSearchField* searchField() const { return search_; }
    QList<ToolSection*> sections() const { return sections_; }

protected:
    struct SearchHint {
        QString text;
        QString key;  // the field's object name
    };

    ToolCatalogPage(std::function<void(const QString&)> onOpenTool, QWidget* parent);

    // Lays the page out over `scope` (the page's column; a subclass may pad it by its width).
    void buildCatalog(const ToolCatalogHeader& header, ToolCatalogSearchScope* scope, const SearchHint& search,
                      const std::function<void(QVBoxLayout&)>& addSections);
    void addSection(QVBoxLayout& column, ToolSection* section);
    void openTool(const QString& id) const;

private:
    // A query no section lets a tool through says so under the field, instead of a blank page.
    void showWhetherAnyToolMatches();

    std::function<void(const QString&)> onOpenTool_;
    ToolCatalogSearchScope* scope_ = nullptr;
    ToolCatalogSearchField* search_ = nullptr;
    QList<ToolSection*> sections_;
    QPointer<QWidget> noMatch_;
};

}  // namespace tolvane
