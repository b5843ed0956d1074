#pragma once

// The frame of a tool catalogue page: a 56-pixel app bar with the page's title, then a borderless
// scroll area over the search scope, whose column opens with the search field and ends in a stretch.
//
//   buildToolCatalogFrame(this, {title, QStringLiteral("video_tools_app_bar_title"), 24}, scope_, search_,
//                         [&](QVBoxLayout& column) { ...add the sections... });

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace tolvane {

class ToolCatalogSearchField;
class ToolCatalogSearchScope;

struct ToolCatalogHeader {
    QString title;
    QString titleKey;  // the title label's object name
    int padding = 24;  // beside the title and around the column
};

// Lays `page` out; `addSections` fills the column between the search field and the stretch.
void buildToolCatalogFrame(QWidget* page, const ToolCatalogHeader& header, ToolCatalogSearchScope* scope,
                           ToolCatalogSearchField* search, const std::function<void(QVBoxLayout&)>& addSections);

}  // namespace tolvane
