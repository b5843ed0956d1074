#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"

#include "features/image_tools/presentation/widgets/image_tool_layout.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

QVBoxLayout* layOutScrollingPdfPage(QWidget* page, const QString& title, const QString& glyph, std::function<void()> onBack)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* host = new QVBoxLayout(body);
    scroll->setWidget(body);
    auto* frame = new ImageToolLayout({title, QString(), glyph, scroll, nullptr, nullptr, std::move(onBack)});
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
    return host;
}

}  // namespace tolvane
