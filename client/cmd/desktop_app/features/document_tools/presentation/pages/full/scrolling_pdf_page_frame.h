#pragma once

// The frame of the full edition's PDF pages (split, extract, to images, watermark, signature
// check): the image tools' frame with its title and back button over a borderless scroll area, as
// a one-file tool's frame. The page builds the scrolled column for each state of its file and
// updates it in place. The pages that pick pages of their file (split, extract) give their
// settings column, beside the scroll area (below it when narrow), with their run's foot under the
// settings; a page without settings has its foot under the scroll area. Given the page's run, the
// column's controls are disabled while it is busy, all but its run bar.
//
//   .frame = [](QWidget* page, ToolRunBase& run) { return scrollingPdfPageHolders(page, title, "image", back, &run); },
//   .body = {.build = [this](OneFileToolPage&) { QVBoxLayout* column = scrolledColumn(holders()); ... }, .update = ...},
//
//   scrollingPdfPageHolders(page, title, "call_split", back, &run, {.settings = options, .foot = foot.widget});

#include "core/widgets/tool_page/tool_page_holders.h"

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace tolvane {

class ToolRunBase;

// What stands beside and below the scroll area; none: the scroll area alone.
struct PdfPageSides {
    QWidget* settings = nullptr;
    QWidget* foot = nullptr;
};

// The scrolled column's widget is the holders' work area; scrolledColumn() finds the column in it.
ToolPageHolders scrollingPdfPageHolders(QWidget* page, const QString& title, const QString& glyph, std::function<void()> onBack,
                                        ToolRunBase* run = nullptr, PdfPageSides sides = {});
QVBoxLayout* scrolledColumn(const ToolPageHolders& holders);

}  // namespace tolvane
