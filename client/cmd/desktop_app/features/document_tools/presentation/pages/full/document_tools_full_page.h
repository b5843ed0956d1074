#pragma once

// The document tool catalogue: the title bar "文档工具", a search field and eight sections of tool
// cards that the search filters by their shown texts. A card hands its tool id to `onOpenTool`.

#include "core/widgets/cards/tool_catalog_frame.h"

#include <functional>

namespace tolvane {

class DocumentToolsFullPage : public ToolCatalogPage {
    Q_OBJECT
public:
    explicit DocumentToolsFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent = nullptr);
};

}  // namespace tolvane
