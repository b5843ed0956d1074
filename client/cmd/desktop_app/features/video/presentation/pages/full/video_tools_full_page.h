#pragma once

// The video tool catalogue: the title bar, a search field and eight sections of tool cards that
// the search filters by their shown texts. A card hands its tool id to `onOpenTool`.

#include <QWidget>

#include <functional>

namespace tolvane {

class ToolCatalogSearchScope;
class ToolCatalogSearchField;
class ToolSection;

class VideoToolsFullPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoToolsFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent = nullptr);

    ToolCatalogSearchScope* searchScope() const { return scope_; }
    ToolCatalogSearchField* searchField() const { return search_; }
    QList<ToolSection*> sections() const { return sections_; }

private:
    std::function<void(const QString&)> onOpenTool_;
    ToolCatalogSearchScope* scope_;
    ToolCatalogSearchField* search_;
    QList<ToolSection*> sections_;
};

}  // namespace tolvane
