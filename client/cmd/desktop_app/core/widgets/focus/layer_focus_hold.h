#pragma once

// A layer drawn over a page (a sheet or a drawer behind a scrim) holds the keyboard as a dialog
// does while it stands: as it shows it takes the focus (its first control, else itself), Tab and
// Shift+Tab go round its own controls wherever the focus is in the window, and as it hides the
// focus goes back to the control it was opened from. Without it Tab walked the page hidden under
// the scrim, its ring out of sight, and the focus was left wherever it had been.
//
//   new LayerFocusHold(sheet);                                      // holds while the sheet shows
//   new LayerFocusHold(overlay, [overlay] { return !overlay->isStrip(); });

#include "core/widgets/focus/focus_return.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tolvane {

class LayerFocusHold : public QObject {
    Q_OBJECT
public:
    // `holds` says whether the layer holds the keyboard now (a sheet shrunk to a strip beside the
    // page does not); always, when none is given.
    explicit LayerFocusHold(QWidget* layer, std::function<bool()> holds = {});
    ~LayerFocusHold() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool holding() const;
    void shown();
    void hidden();
    // Moves the focus to the layer's next (or previous) control, going round.
    void step(bool next);

    QWidget* layer_;
    std::function<bool()> holds_;
    FocusReturn return_;  // the control the layer was opened from, and what stands around it
};

}  // namespace tolvane
