/*
 * Maps the header, work scroll and settings panel onto the shared tool page frame, so both pages
 * get their layout from one place. It adds no state or behaviour of its own; the back callback is
 * moved on into the frame's parameters.
 */
#include "features/convert/presentation/components/image_convert_frame.h"

#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

namespace tolvane {

ToolPageFrame* layOutImageConvertPage(QWidget* page, const ImageConvertHeader& header, ToolWorkScroll* work,
                                      QWidget* settingsPanel, std::function<void()> onBack)
{
    return ToolPageFrame::fill(page, {.title = header.title,
                                      .subtitle = header.subtitle,
                                      .glyph = header.glyph,
                                      .content = work,
                                      .settingsPanel = settingsPanel,
                                      .bottomBar = nullptr,
                                      .onBack = std::move(onBack)});
}

}  // namespace tolvane
