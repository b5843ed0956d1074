#pragma once

// The frame and body of the convert family's one-file pages (audio, video, video to GIF, HEIC,
// SVG, icon, image convert and the generic convert page) on OneFileToolPage: the work column
// beside the settings panel, and under it the bar with Clear and the start button. The column
// holds the banner while the node agent was away at opening, the header card, the drop zone, the
// output folder (unless the settings hold it), the ready card while a file waits, the progress
// while the run goes and the outcome card. A page whose column is its own (image convert, the
// generic page) gives it instead, and no bar is docked: its start stands at the foot of the
// settings panel (`settingsFoot`, image convert), or among its sections for a page without one. The
// settings are made once with the frame, the column once for each state (no file, a file); the
// page's `update` sets its settings and its own parts from its state from then on.
//
//   layOutConvertPage(tool, {.title = ..., .settingsTitle = ..., .settings = [this] { return settingsSections(); },
//                            .update = [this] { syncSettings(); }, .onBack = onBack});
//   layOutConvertPage(tool, {.title = ..., .column = [this](OneFileToolPage&) { return column(); }, .onBack = onBack});

#include "core/tool_pages/one_file_tool_page.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// A column a page lays out itself, and the part of it brought into view whenever a run has just
// ended (its outcome card); none: the column keeps where it was scrolled.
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
    // The settings panel's sections, made once with the frame; none: the page has no panel.
    std::function<QList<QWidget*>()> settings;
    // Each section a section of the panel of its own (image convert's format, quality and
    // lossless); else one section holds them all, 16 apart.
    bool ownSections = false;
    // Made once with the panel and kept in sight under its sections: the page's start, when it
    // lays out its own column.
    std::function<QWidget*()> settingsFoot;
    // Made with the chosen state, shown while the file waits with neither a run nor an outcome;
    // none: no card.
    std::function<QWidget*()> readyCard;
    // The page's own column in place of the one above, made for each state; the page's start is
    // in it or at the settings' foot, so no bar is docked under it.
    std::function<ConvertColumn(OneFileToolPage& page)> column;
    // Sets the settings, the ready card and the page's own column from its state, in place: after
    // each build, each change of the page and each phase of its run.
    std::function<void()> update;
    std::function<void()> onBack;
};

// Gives the tool its frame and its body.
void layOutConvertPage(OneFileTool& tool, ConvertPageLayout layout);

// The folder the output goes to, with its change button, for the settings of a page; it shows the
// page's folder at each of the page's updates.
OutputLocationRow* convertOutputDirectoryCard(OneFileToolPage& page);

}  // namespace tolvane
