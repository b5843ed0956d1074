#pragma once

// The two states of a composition page's body, each built once: its drop zone while it holds no
// images, and its work (built when the first images come), one shown at a time in one body, with
// the app bar's clear-all action beside the work.
//
//   states_ = std::make_unique<CompositionStates>(*frame_, inputs_.emptyBody({...}),
//                                                 compositionClearAction("gif_clear_all", [this] { clearAll(); }));
//   if (states_->show(!frames_.isEmpty(), [this] { return buildFramesState(); })) {
//       showFrames();   // the work's values, set in place
//   }

#include <functional>

class QWidget;

namespace tolvane {

class ToolPageFrame;

class CompositionStates {
public:
    // Sets `frame`'s body and actions once: the drop zone shown, the work and the action not yet.
    CompositionStates(ToolPageFrame& frame, QWidget* emptyBody, QWidget* clearAction);

    // Shows the work when `working` (made by `build` the first time), else the drop zone; whether
    // the work shows.
    bool show(bool working, const std::function<QWidget*()>& build);

private:
    ToolPageFrame& frame_;
    QWidget* empty_;
    QWidget* clearAction_;
    QWidget* work_ = nullptr;
};

}  // namespace tolvane
