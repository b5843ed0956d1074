#pragma once

// The video tool catalogue: the title bar, a search field and eight sections of tool cards that
// the search filters by their shown texts. A card hands its tool id to `onOpenTool`.

#include "core/widgets/cards/tool_catalog_frame.h"

#include <functional>

namespace tolvane {

class VideoToolsFullPage : public ToolCatalogPage {
    Q_OBJECT
public:
    explicit VideoToolsFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent = nullptr);
};

}  // namespace tolvane
