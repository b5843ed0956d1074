#pragma once

// The row a tool page offers for where its output goes (a folder or a file): a glyph, the empty
// prompt or the chosen place's caption over its name, and a chevron while nothing is chosen. The
// whole row is one button that asks the owner to pick; a button the page places at its end (one
// that clears the place) takes its own clicks. Its colours are the theme's, read where it is
// drawn; a place chosen or cleared later is set in place (setPlace).
//
// The look's options give the other rows tool pages use. A row with a painted frame reads its
// colours where it paints and may be built alone. A one-line row shows the place itself (cut in
// the middle to fit) or the prompt in the hint colour, with no caption or chevron, and follows
// setPlace() without a rebuild, and may end in a pick button. A row with a pick button is no longer
// one target: only that button picks. A row drawn as an app button is that button, labelled with the place or the prompt.
//
//   auto* row = new OutputLocationRow({.key = "..._pick_output_dir", .emptyText = tr(..., "Select Output Folder"),
//       .chosenCaption = tr(..., "Output Directory"), .chosenName = folderName, .onPick = pick,
//       .chosenMark = clearButton}, page);
//   auto* card = new OutputLocationRow({.chosenCaption = ..., .chosenName = folder,
//       .pickButton = appButton(ButtonVariant::outlined, tr(..., "Change"), "..._output_dir"), .look = cardLook});

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/themed_text.h"

#include <QMargins>
#include <QPushButton>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;

namespace tolvane {

class ElidedLabel;

class OutputLocationRow : public QPushButton {
    Q_OBJECT
public:
    // The core look; a family's row names only the fields it changes.
    struct Look {
        QString emptyGlyph = QStringLiteral("folder");
        QString chosenGlyph = QStringLiteral("folder_open");
        ColorFn emptyGlyphColor;   // none: the primary colour
        bool chosenBorder = true;  // a chosen place draws the border in the primary colour
        ColorFn chosenFill;        // none: no fill once chosen
        int spacing = 10;          // between glyph, texts and end; -1: the style's
        int textSpacing = 0;       // between caption and name; -1: the style's
        // A rounded outline the row draws itself in place of the style sheet's border.
        struct Frame {
            double radius = 8;
            ColorFn border;  // none: outlineVariant
            ColorFn fill;    // none: no fill
            QMargins margins{12, 12, 12, 12};
            double inset = 0.5;  // of the outline's rectangle, beyond the half of its width
        };
        std::optional<Frame> paintedFrame;
        bool oneLine = false;
        double glyphSize = 20;
        bool glyphAtTop = false;  // two lines: the glyph beside the caption rather than the middle
        // The row as a plain app button of this kind: the glyph and the chosen name or the prompt
        // as its label, nothing else.
        std::optional<ButtonVariant> button;
        TextLookFn captionLook;  // none: bodySmall in onSurfaceVariant
        // The chosen name's look. None: on two lines bodyMedium in onSurface, semibold; on one
        // line the style's font in onSurface (the prompt there takes the hint colour).
        TextLookFn nameLook;
        // The chosen name on one line, cut there to fit and whole in its tooltip. None: a one-line
        // row cuts it in the middle; on two lines it wraps to `nameLines` lines, the last cut at its end.
        std::optional<Qt::TextElideMode> nameCut;
    };
    struct Params {
        QString key;
        QString emptyText;
        QString chosenCaption;
        std::optional<QString> chosenName;  // none: nothing chosen yet
        QString nameKey;                    // object name of the chosen name's label
        int nameLines = 1;                  // lines the chosen name may wrap to before it is cut
        std::function<void()> onPick;
        // At the end while a place is chosen, hidden while none is: a check mark, or a button
        // that clears the place (a button's clicks are its own). The row takes it.
        QWidget* chosenMark = nullptr;
        // A button at the end that picks in place of the whole row; the row takes it. A row drawn
        // as an app button has neither.
        QPushButton* pickButton = nullptr;
        Look look;
    };

    static constexpr int kMinHeight = 52;

    OutputLocationRow(Params params, QWidget* parent = nullptr);

    // The place shown, in place; empty for none (the prompt).
    void setPlace(const QString& place);
    // One line only: the glyph in another colour (a place the user chose, say).
    void setGlyphColor(ColorFn color);
    // The place or, with none, the prompt: all of it, as its tooltip gives it.
    QString shownText() const;
    bool showsChosenMark() const;
    QPushButton* pickButton() const { return pickButton_; }
    // A row picked by its button, for a page that takes another width form in place: the button
    // under the texts or beside them, and the lines the chosen name may take.
    void setPickButtonBelow(bool below);
    void setNameLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTwoLines(const Params& params, bool chosen);
    // Two lines: the parts of the place shown, or of the prompt; the border of either.
    void showTwoLines(const QString& place);
    void showBorder();
    ColorFn glyphColor(bool chosen) const;
    void buildOneLine(const Params& params);
    void placeChosenMark(QBoxLayout* row, QWidget* mark, bool chosen);
    void showPlace();

    Look look_;
    bool pickButtonBelow_ = false;  // the pick button under the texts, at the end, for a narrow page
    QString emptyText_;
    QString place_;
    QLabel* placeLabel_ = nullptr;
    QWidget* chosenMark_ = nullptr;
    QPushButton* pickButton_ = nullptr;
    QBoxLayout* outer_ = nullptr;
    ElidedLabel* name_ = nullptr;
    bool chosen_ = false;  // a place is shown
    QLabel* glyph_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* chevron_ = nullptr;
};

}  // namespace tolvane
