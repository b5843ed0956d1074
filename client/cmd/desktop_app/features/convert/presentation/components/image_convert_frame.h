#pragma once

// The frame of the two image conversion pages (one image, a batch): the image tools' frame with
// the page's title, subtitle and glyph, the work scroll as its content, the settings panel beside
// it and no bottom bar, filling the page edge to edge; the frame is given back.
//
//   layOutImageConvertPage(this, {title, subtitle, QStringLiteral("swap_horiz")}, work_, buildSettingsPanel(),
//                          std::move(onBack));

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

class ToolPageFrame;
class ToolWorkScroll;

struct ImageConvertHeader {
    QString title;
    QString subtitle;
    QString glyph;
};

ToolPageFrame* layOutImageConvertPage(QWidget* page, const ImageConvertHeader& header, ToolWorkScroll* work,
                                      QWidget* settingsPanel, std::function<void()> onBack);

}  // namespace tolvane
