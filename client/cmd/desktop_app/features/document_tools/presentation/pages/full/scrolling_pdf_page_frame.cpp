/*
 * Puts an empty column in a scroll area, makes that the content of a tool page frame, and lays the
 * frame out to fill the page. The widget under the column goes back as the content holder, and
 * scrolledColumn reads the column from its layout for the page to fill.
 */
#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QVBoxLayout>

namespace tolvane {

ToolPageHolders scrollingPdfPageHolders(QWidget* page, const QString& title, const QString& glyph, std::function<void()> onBack,
                                        ToolRunBase* run, PdfPageSides sides)
{
    auto* body = new QWidget;
    new QVBoxLayout(body);  // the column the page fills
    QScrollArea* scroll = framelessScrollAreaOf(body);
    auto* frame = new ToolPageFrame({.title = title, .subtitle = QString(), .glyph = glyph, .content = scroll,
                                     .settingsPanel = sides.settings, .bottomBar = sides.foot, .barUnderSettings = true, .onBack = std::move(onBack),
                                     .run = run});
    auto* column = columnLayout(page, {0, 0, 0, 0});
    column->addWidget(frame);
    return {.frame = frame, .contentHolder = body};
}

QVBoxLayout* scrolledColumn(const ToolPageHolders& holders)
{
    // Null when the holder's layout is not a QVBoxLayout, so a page fills the one set above and
    // does not replace it.
    return qobject_cast<QVBoxLayout*>(holders.contentHolder->layout());
}

}  // namespace tolvane
