#pragma once

// The frame and body of the convert family's one-file pages (audio, video, video to GIF, HEIC,
// SVG, icon, image convert and the generic convert page) on OneFileToolPage: the work column
// beside the settings panel, and under it the bar with Clear and the start button. The column
// holds the banner while the node agent was away at opening, the header card, the drop zone, the
// output folder (unless the settings hold it), the ready card while a file waits, the progress
// while the run goes and the outcome card. A page whose column is its own (image convert, the
// generic page) gives it instead, with its start among its sections, and no bar is docked.
//
//   layOutConvertPage(tool, {.title = ..., .settingsTitle = ..., .settings = [this] { return settingsSections(); },
//                            .onBack = onBack});
//   layOutConvertPage(tool, {.title = ..., .column = [this](OneFileToolPage&) { return column(); }, .onBack = onBack});

#include "core/tool_pages/one_file_tool_page.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// A column a page lays out itself, and the part of it brought into view once it is placed (an
// outcome card that has just come); none: the column keeps where it was scrolled.
struct ConvertColumn {
    QWidget* column = nullptr;
    QWidget* reveal = nullptr;
};

struct ConvertPageLayout {
    QString title;
    QString subtitle;  // the app bar's line under the title; empty: the line stays empty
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
    // The settings panel's sections, made anew with the body; none: the page has no panel.
    std::function<QList<QWidget*>()> settings;
    // The sections are made once, with the frame, each a section of the panel of its own: views
    // that keep their state themselves (image convert's format, quality and lossless).
    bool settingsOnce = false;
    // Shown while a file is chosen and there is neither a run nor an outcome; none: no card.
    std::function<QWidget*()> readyCard;
    // The page's own column in place of the one above, drawn at the same moments; the page places
    // its start in it, so no bar is docked under it.
    std::function<ConvertColumn(OneFileToolPage& page)> column;
    std::function<void()> onBack;
};

// Gives the tool its frame and its body, drawn anew at each phase of the run. A new phase alone
// draws the work column only: the settings and the bar, which keeps the focus through a run, stay.
void layOutConvertPage(OneFileTool& tool, ConvertPageLayout layout);

// The folder the output goes to, with its change button, for the settings of a page.
OutputLocationRow* convertOutputDirectoryCard(OneFileToolPage& page);

}  // namespace tolvane
