#pragma once

// The frame of the full edition's single-column PDF pages (to images, watermark, signature check):
// the image tools' frame with its title and back button over a borderless scroll area. The page
// gets the scrolled column back and fills it again on every rebuild. Given the page's run, the
// column's controls are disabled while it is busy, all but its run bar.
//
//   host_ = layOutScrollingPdfPage(this, t("document_tools.pdf_watermark_tool", "PDF 水印"),
//                                  QStringLiteral("branding_watermark"), std::move(onBack));

#include "core/widgets/tool_page/tool_page_holders.h"

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace tolvane {

class ToolRunBase;

QVBoxLayout* layOutScrollingPdfPage(QWidget* page, const QString& title, const QString& glyph, std::function<void()> onBack,
                                    ToolRunBase* run = nullptr);
// The same frame for a one-file page: the scrolled column's widget is the holders' work area, and
// scrolledColumn() finds the column in it again.
ToolPageHolders scrollingPdfPageHolders(QWidget* page, const QString& title, const QString& glyph, std::function<void()> onBack,
                                        ToolRunBase* run = nullptr);
QVBoxLayout* scrolledColumn(const ToolPageHolders& holders);

}  // namespace tolvane
