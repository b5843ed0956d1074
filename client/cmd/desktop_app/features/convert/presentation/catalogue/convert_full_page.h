#pragma once

// The convert catalogue: the app bar "格式转换", a search field and five sections of tool cards
// that the search filters. A card asks `onOpenTool` for its tool; "supported_formats" opens the
// dialog of supported formats instead.

#include <QWidget>

#include <functional>

namespace tolvane {

class ToolCatalogSearchScope;
class ToolCatalogSearchField;
class ToolSection;

class ConvertFullPage : public QWidget {
    Q_OBJECT
public:
    explicit ConvertFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent = nullptr);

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
