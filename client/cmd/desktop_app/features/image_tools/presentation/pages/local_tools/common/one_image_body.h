#pragma once

// What the one-image editors (crop, rotate, resize) declare to the one-file page alike: their
// frame, and their body — the image input until a file is chosen, then the file-name bar over the
// editor's own work area; the settings panel of its sections; the docked bar, whose secondary
// button gives the image up. Also the "same"/"custom" output question and the reply of an editor's
// service.
//
//   declare({.key = "image_crop", .extensions = kit::oneImageFormats().extensions(),
//            .frame = oneImageFrame({.title = ..., .glyph = "crop", .onBack = onBack}),
//            .draw = oneImageBody({.chooseText = ..., .inputGlyph = "crop", .bar = [this] { return ...; },
//                                  .fillWork = [this](QVBoxLayout* c) { ... }, .settingsTitle = ...,
//                                  .sections = [this] { return sections(); }, .runBar = {.key = "image_crop_save"}}),
//            ...});

#include "features/image_tools/presentation/widgets/single_image_parts.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace tolvane {

struct OneImageLayout {
    // The empty input: its words and glyph.
    QString chooseText;
    QString inputGlyph;
    // Takes a drop's paths in place of its first file alone (a folder searched, say).
    std::function<void(const QStringList& paths)> onDrop;
    // The bar over the work area, as the editor is now; an empty name is the chosen file's.
    std::function<kit::FileNameBarParams()> bar;
    int workSpacing = 8;
    // Adds the editor's work area under the bar; `forgetWork` drops the editor's pointers into the
    // one being replaced.
    std::function<void(QVBoxLayout* column)> fillWork;
    std::function<void()> forgetWork;
    QString settingsTitle;
    std::function<QList<QWidget*>()> sections;
    ToolRunBar::Docked runBar;
    bool givesUp = true;  // the bar's secondary button gives the image up
    // A line beside the start button; none when empty.
    std::function<QWidget*()> barStatus;
};

std::function<ToolPageHolders(QWidget* page, ToolRunBase& run)> oneImageFrame(ToolPageFrame::Params frame);
std::function<void(OneFileToolPage& page)> oneImageBody(OneImageLayout layout);

// The "same"/"custom" output of an editor as its start asks it: on "custom" without a folder the
// folder dialog is asked, and `folder` keeps the answer; the name is claimed in that folder.
void askCustomFolder(OneFileTool& tool, OneFileToolPage& page, const QString& location, QString& folder);

// An editor's service answer (success, outputPath, error) as the page's reply.
template <class Result>
OneFileReply editorReply(const Result& result, TrArgs facts = {})
{
    return {.success = result.success, .written = result.outputPath.value_or(QString()), .error = result.error, .facts = std::move(facts)};
}

}  // namespace tolvane
