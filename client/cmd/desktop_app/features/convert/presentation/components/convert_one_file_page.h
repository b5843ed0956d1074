#pragma once

// The frame and body of the convert family's one-file pages (audio, video, video to GIF, HEIC,
// SVG, icon) on OneFileToolPage: the work column beside the settings panel, and under it the bar
// with Clear and the start button. The column holds the banner while the node agent was away at
// opening, the header card, the drop zone, the output folder (unless the settings hold it), the
// ready card while a file waits, the progress while the run goes and the outcome card.
//
//   layOutConvertPage(tool, {.title = ..., .settingsTitle = ..., .settings = [this] { return settingsSections(); },
//                            .onBack = onBack});

#include "core/tool_pages/one_file_tool_page.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

struct ConvertPageLayout {
    QString title;
    QString description;
    QString glyph;
    std::optional<QString> unavailable;  // the banner's text; none: the node agent was there at opening
    QString dropGlyph;
    QString dropTitle;
    QString dropSubtitle;
    bool imagePreview = false;
    // The output folder card stands in the column once a file is chosen; otherwise the page puts
    // convertOutputDirectoryCard() into its settings, or has none.
    bool outputDirInMain = true;
    QString settingsTitle;
    std::function<QList<QWidget*>()> settings;
    // Shown while a file is chosen and there is neither a run nor an outcome; none: no card.
    std::function<QWidget*()> readyCard;
    std::function<void()> onBack;
};

// Gives the tool its frame and its body, drawn anew at each phase of the run. A new phase alone
// draws the work column only: the settings and the bar, which keeps the focus through a run, stay.
void layOutConvertPage(OneFileTool& tool, ConvertPageLayout layout);

// The folder the output goes to, with its change button, for the settings of a page.
OutputLocationRow* convertOutputDirectoryCard(OneFileToolPage& page);

}  // namespace tolvane
