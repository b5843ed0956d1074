#pragma once

// A label whose text takes a colour of its own without a style sheet of its own. Each widget with
// a sheet of its own is given a style of its own and caches of that sheet's rules merged with the
// window's (some 15 KB a label in a list's rows), and a long list holds thousands of them. The
// window's sheet gives every widget its text colour, and a label takes the sheet's colour for
// WindowText and Text when it is polished and again each time it paints; so this label paints its
// text in a role no sheet sets as it paints (BrightText), and sets that role again each time a
// polish writes the sheet's colour into its palette.
//
// Where that would not draw what a sheet of its own draws, the label takes the sheet it would have
// had ("color: …; background: transparent;" and the frame's declarations), for good:
//   - it has a frame of its own;
//   - a rule of an enclosing sheet draws under it (a background, a border): its own sheet's
//     transparent background stood over that;
//   - its text is laid out by a text document (markup, selectable text), which reads Text once
//     the label is disabled;
//   - a sheet was set on it by hand: it shows until the look is applied again, which replaces it.

#include "core/widgets/text/measured_text_label.h"

#include <QColor>

#include <optional>

namespace tolvane {

class InkedLabel final : public MeasuredTextLabel {
public:
    using MeasuredTextLabel::MeasuredTextLabel;

    // The text's colour, and the declarations of a frame of the label's own (none: no frame).
    void setInk(const QColor& color, const std::optional<QString>& frame = std::nullopt);
    bool hasSheetOfItsOwn() const { return ownSheet_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool needsSheetOfItsOwn() const;
    // Paints the text in the ink through the palette, or through a sheet where one is needed.
    void showInk();
    void takeSheetOfItsOwn();
    void keepInkInPalette();

    QColor color_;
    std::optional<QString> frame_;
    bool ownSheet_ = false;
};

}  // namespace tolvane
