#include "features/convert/presentation/components/image_convert_frame.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QVBoxLayout>

namespace tolvane {

void layOutImageConvertPage(QWidget* page, const ImageConvertHeader& header, ToolWorkScroll* work, QWidget* settingsPanel,
                            std::function<void()> onBack)
{
    auto* layout = new ToolPageFrame({.title = header.title,
                                      .subtitle = header.subtitle,
                                      .glyph = header.glyph,
                                      .content = work,
                                      .settingsPanel = settingsPanel,
                                      .bottomBar = nullptr,
                                      .onBack = std::move(onBack)});
    auto* column = columnLayout(page, {0, 0, 0, 0});
    column->addWidget(layout);
}

}  // namespace tolvane
