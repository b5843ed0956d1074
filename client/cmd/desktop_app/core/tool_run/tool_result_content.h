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
    QString beforeKey;
    QString afterLabel;
    QString after;
    QString afterKey;
    QString change;  // "-40%"
    QString changeKey;
    bool changeIsGain = false;  // drawn in the warning colour: the output came out larger
};

struct ToolResultAction {
    QString key;
    QString text;
    QString glyph;
    std::function<void()> run;
    bool outlined = false;  // an outlined button rather than a text button
};

struct ToolResultContent {
    bool success = false;
    QString message;
    QString detail;  // empty: none
    QString accessibleName;
    std::optional<ToolResultFigures> figures;
    QList<ToolResultAction> actions;
    // Closing the card (the page forgets the outcome); none: it cannot be closed.
    std::function<void()> onClose;
    QString closeTooltip;
};

}  // namespace tolvane
