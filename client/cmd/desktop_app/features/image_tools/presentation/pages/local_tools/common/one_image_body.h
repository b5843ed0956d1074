#pragma once

// What the one-image editors (crop, rotate, resize) declare to the one-file page alike: their
// frame, and their body — the image input until a file is chosen, then the file-name bar over the
// editor's own work area; the settings panel of its sections; the docked bar, whose secondary
// button gives the image up. The panel is made once with the page, the input and the work area
// once for each state; from then on the editor's `update` sets them as its state is. Also the
// "same"/"custom" output question and the reply of an editor's service.
//
//   declare({.key = "image_crop", .extensions = kit::oneImageFormats().extensions(),
//            .frame = oneImageFrame({.title = ..., .glyph = "crop", .onBack = onBack}),
//            .body = oneImageBody({.chooseText = ..., .inputGlyph = "crop", .bar = [this] { return ...; },
//                                  .fillWork = [this](QVBoxLayout* c) { ... }, .settingsTitle = ...,
//                                  .sections = [this] { return sections(); }, .update = [this] { sync(); },
//                                  .runBar = {.key = "image_crop_save"}}),
//            ...});

#include "features/image_tools/presentation/widgets/single_image_parts.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace tolvane {

struct OneImageLayout {
    // The empty input: its words and glyph, the formats it takes (none: the editors') and the line
    // under its words (empty: those formats), and its key (empty: the family's).
    QString chooseText;
    QString inputGlyph;
    const ImageFormats* formats = nullptr;
    QString chooseHint;
    QString inputKey;
    // Takes a drop's paths in place of its first file alone (a folder searched, say).
    std::function<void(const QStringList& paths)> onDrop;
    // The bar over the work area, made with the chosen state (its `name` is the chosen file's,
    // set again for each file); `barLine`, when given, is its line under the name as the editor
    // is now, set again on each update. No bar: the work area is the page's alone.
    std::function<kit::FileNameBarParams()> bar;
    std::function<QString()> barLine;
    int workSpacing = 8;
    // The work area's margins without a file and with one.
    QMargins inputMargins{16, 8, 16, 16};
    QMargins workMargins{16, 8, 16, 16};
    // Adds the editor's work area under the bar, once for the chosen state; `forgetWork` drops the
    // editor's pointers into it as the file is given up.
    std::function<void(QVBoxLayout* column)> fillWork;
    std::function<void()> forgetWork;
    // The settings panel, made once with the page: the sections' under the title, or the page's
    // own; `panelWithFile`: shown only while a file is chosen.
    QString settingsTitle;
    std::function<QList<QWidget*>()> sections;
    std::function<QWidget*()> panel;
    bool panelWithFile = false;
    // The app bar's actions while a file is chosen, made with that state; none: none.
    std::function<QWidget*()> actions;
    // Sets the work area, the sections and the bar's line beside the start from the editor's
    // state, in place: after each build and each change of the page.
    std::function<void()> update;
    ToolRunBar::Docked runBar;
    bool givesUp = true;  // the bar's secondary button gives the image up
    // A line beside the start button, made with the chosen state; none when empty.
    std::function<QWidget*()> barStatus;
};

std::function<ToolPageHolders(QWidget* page, ToolRunBase& run)> oneImageFrame(ToolPageFrame::Params frame);
OneFileBody oneImageBody(OneImageLayout layout);

// The "same"/"custom" output of an editor as its start asks it: on "custom" without a folder the
// folder dialog is asked, and `folder` keeps the answer (the page shows it on its next update);
// the name is claimed in that folder.
void askCustomFolder(OneFileTool& tool, OneFileToolPage& page, const QString& location, QString& folder);

// An editor's service answer (success, outputPath, error) as the page's reply.
template <class Result>
OneFileReply editorReply(const Result& result, TrArgs facts = {})
{
    return {.success = result.success, .written = result.outputPath.value_or(QString()), .error = result.error, .facts = std::move(facts)};
}

}  // namespace tolvane
