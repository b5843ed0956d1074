#pragma once

// How the GIF, overlay and stitch pages take their images in: picked files, a picked folder and
// dropped paths all go to the page's `add`; and the frame that lights while files are dragged
// over the page (the empty body's, later the one the page names).
//
//   CompositionInputs inputs_{this, feedback, picker, extensions, [this](QStringList paths) { return addImageFiles(paths); }};
//   frame_->setBody(inputs_.emptyBody({.inset = {32, 32, 32, 32}, .title = ..., .glyph = "layers"}));
//   auto* main = inputs_.dropArea();

#include "features/image_tools/presentation/pages/composition_common/composition_band.h"
#include "features/image_tools/presentation/pages/composition_common/composition_drop_body.h"
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/services/formats/image_formats.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FileDropTarget;
class HighlightFrame;
class FilePicker;

class CompositionInputs {
public:
    // `page` owns this (as a member) and parents the dialogs; `onDragging` is the page's own part
    // of a drag, if it has one.
    CompositionInputs(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, ImageFormats formats,
                      ImageInputCollection::AddImages add, std::function<void(bool dragging)> onDragging = {});

    QCoro::Task<void> addPicked();
    QCoro::Task<void> addFromFolder();
    QCoro::Task<void> addDropped(QStringList paths);

    // The body without images: `params` with the three ways in and the drag filled in; with
    // `dropsBeside` a drop beside the zone counts too. Its frame is the one lit from now on.
    QWidget* emptyBody(CompositionDropBodyParams params, bool dropsBeside = false);
    // The work area of a page with images, which takes drops as the zone does: an empty column
    // with no margins for the page to fill.
    FileDropTarget* dropArea();
    // The "add" and "add folder" buttons of a page with images, wired to the ways in.
    void addButtonsTo(QHBoxLayout* row, CompositionAddButtons buttons);
    // The frame lit while files are dragged; none: nothing lights.
    void lightFrame(HighlightFrame* frame) { lit_ = frame; }
    // The frame of the body emptyBody() made.
    HighlightFrame* emptyFrame() const { return emptyFrame_; }
    void setDragging(bool dragging);

private:
    QWidget* page_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ImageFormats formats_;  // the zone's labels, the picker, the drops and the folder walk
    ImageInputCollection::AddImages add_;
    std::function<void(bool dragging)> onDragging_;
    HighlightFrame* lit_ = nullptr;
    HighlightFrame* emptyFrame_ = nullptr;
};

}  // namespace tolvane
