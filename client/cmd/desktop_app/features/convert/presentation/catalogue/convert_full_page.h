#pragma once

// The convert catalogue: the app bar "格式转换", a search field and five sections of tool cards
// that the search filters. A card asks `onOpenTool` for its tool; "supported_formats" opens the
// dialog of supported formats instead.

#include "core/widgets/cards/tool_catalog_frame.h"

#include <functional>

namespace tolvane {

class ConvertFullPage : public ToolCatalogPage {
    Q_OBJECT
public:
    explicit ConvertFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent = nullptr);
};

}  // namespace tolvane
