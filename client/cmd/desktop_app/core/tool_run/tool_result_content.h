#pragma once

// What a tool page shows once its run is over, as plain values the result card lays out: whether
// it worked, the message (and a detail line), the figures of a size before and after, and the
// actions on the output.
//
//   ToolResultContent shown{.success = true, .message = tr(..., "Converted")};
//   shown.actions.append({.key = "..._open_file", .text = tr(..., "Open file"), .glyph = "open_in_new", .run = open});

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// A size before and after a run, as the page words them.
struct ToolResultFigures {
    QString beforeLabel;
    QString before;
    QString afterLabel;
    QString after;
    QString change;  // "-40%"
    QString changeKey;
    bool changeIsGain = false;  // drawn in the warning colour: the output came out larger
};

struct ToolResultAction {
    QString key;
    QString text;
    QString glyph;
    std::function<void()> run;
    bool filled = false;    // a filled button: the card's main action; else the layout's own kind
    bool enabled = true;    // shown but not yet possible (no output to open)
};

struct ToolResultContent {
    bool success = false;
    QString message;
    QString detail;  // empty: none
    std::optional<ToolResultFigures> figures;
    QList<ToolResultAction> actions;
    // Closing the card (the page forgets the outcome); none: it cannot be closed.
    std::function<void()> onClose;
    // A success with a reservation (some items failed, the run was stopped): in the warning colour.
    bool warning = false;
    QString glyph;  // beside the message; empty: the status's own (a check, an error mark)
};

}  // namespace tolvane
