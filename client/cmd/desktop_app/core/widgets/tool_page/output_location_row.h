#pragma once

// The row a tool page offers for where its output goes (a folder or a file): a glyph, the empty
// prompt or the chosen place's caption over its name, and a chevron, or, once chosen, a clear
// button. The whole row is one button that asks the owner to pick; only the clear button takes
// its own clicks. Its colours are read from the theme where it is built, so build it with its
// parent (the page); pages rebuild the row when the place or the theme changes.
//
//   auto* row = new OutputLocationRow({.key = "..._pick_output_dir", .emptyText = tr(..., "Select Output Folder"),
//       .chosenCaption = tr(..., "Output Directory"), .chosenName = folderName, .clearKey = "..._clear_output_dir",
//       .clearTooltip = tr(..., "Clear"), .onPick = pick, .onClear = clear}, page);

#include "core/widgets/themed_text.h"

#include <QPushButton>

#include <functional>
#include <optional>

namespace tolvane {

class OutputLocationRow : public QPushButton {
    Q_OBJECT
public:
    struct Look {
        QString emptyGlyph = QStringLiteral("folder");
        QString chosenGlyph = QStringLiteral("folder_open");
        ColorFn emptyGlyphColor;   // none: the primary colour
        ColorFn chosenGlyphColor;  // none: the primary colour
        bool chosenBorder = true;  // a chosen place draws the border in the primary colour
        ColorFn chosenFill;        // none: no fill once chosen
        int spacing = 10;          // between glyph, texts and end; -1: the style's
        int textSpacing = 0;       // between caption and name; -1: the style's
    };
    struct Params {
        QString key;
        QString emptyText;
        QString chosenCaption;
        std::optional<QString> chosenName;  // none: nothing chosen yet
        QString nameKey;                    // object name of the chosen name's label
        int nameLines = 1;                  // lines the chosen name may wrap to before it is cut
        QString clearKey;
        QString clearTooltip;
        std::function<void()> onPick;
        std::function<void()> onClear;
        Look look;
    };

    static constexpr int kMinHeight = 52;

    OutputLocationRow(Params params, QWidget* parent);
};

}  // namespace tolvane
