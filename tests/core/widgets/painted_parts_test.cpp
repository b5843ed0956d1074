// The parts a list's row draws itself against the labels they stand for, side by side in one
// window: measured alike by the row's layout at every width, and drawn in the same pixels.

#include "core/theme/app_theme.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/painted_parts.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/core/widgets/minimal_themes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

// The box has no parent here; it gets one when the test adds it to the column's layout. Its look
// is a function of the theme, so one box can be shown in light and then in dark.
TintedBox* rowBox()
{
    return new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLowest, {theme.colorScheme.outlineVariant, 1}, 10};
    });
}

TextLookFn nameLook()
{
    return styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600);
}

TextLookFn detailsLook()
{
    return styleLook(&TextTheme::bodySmall, onSurfaceVariant(), 0.8);
}

// This overload and the one below let layOutRow be written once: a label goes in as a widget, a
// part as the layout item it supplies.
void place(QBoxLayout* layout, QWidget* label)
{
    layout->addWidget(label);
}

void place(QBoxLayout* layout, PaintedPart& part)
{
    layout->addItem(part.item());
}

// A glyph, then the name above the details taking the room left, then a square that stands for a
// button: once of labels, once of parts.
template <class Glyph, class Name, class Details>
void layOutRow(TintedBox* box, Glyph&& glyph, Name&& name, Details&& details)
{
    auto* row = rowLayout(box, {10, 8, 10, 8}, 10);
    place(row, glyph);
    auto* text = columnLayout(2);
    place(text, name);
    place(text, details);
    row->addLayout(text, 1);
    auto* button = new QWidget;
    button->setFixedSize(40, 40);
    row->addWidget(button);
}

// Members are initialised in the order they are declared, so box must stay above the parts, whose
// constructors take it.
struct PaintedRow {
    PaintedRow(const QString& name, const QString& details, int maxLines)
        : box(rowBox()), glyph(box, QStringLiteral("drag_indicator"), 20, onSurfaceVariant()),
          name(box, name, maxLines, nameLook()), details(box, details, detailsLook())
    {
        // The constructor's parameters hide the members name and details; without this-> the
        // strings would be passed, and place has no overload for them.
        layOutRow(box, glyph, this->name, this->details);
        // The box is given the addresses of this object's own members, so a PaintedRow has to stay
        // where it was built while its box can still paint.
        box->drawParts({&glyph, &this->name, &this->details});
    }
    TintedBox* box;
    PaintedGlyph glyph;
    PaintedElidedText name;
    PaintedText details;
};

// The cases are a name that fits easily, a long one without spaces, a Chinese one allowed four
// lines, and one with a line break allowed a single line beside wrapping details.
const struct {
    const char* name;
    const char* details;
    int maxLines;
} kRows[] = {
    {"harbour.jpg", "35.5 KB", 2},
    {"quarterly-financial-statements-and-board-minutes-appendix-appendix-appendix-appendix-appendix-z.pdf",
     "16.4 KB  ·  Total Pages: 12", 2},
    {"季度财务报表和董事会会议记录最终版本附录一二三四五六七八九十季度财务报表和董事会会议记录最终版本.pdf", "7.7 KB  ·  总页数：2", 4},
    {"two\nlines", "a detail long enough to wrap onto a second line in the narrowest row, and then some more words", 1},
};

TEST(PaintedParts, AreMeasuredAndDrawnAsTheLabelsTheyStandFor)
{
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const QString details = QString::fromUtf8(c.details);
        test::allowShownData({name, details});
        auto* column = new QWidget;
        auto* rows = new QVBoxLayout(column);
        TintedBox* labels = rowBox();
        layOutRow(labels, glyphLabel(QStringLiteral("drag_indicator"), 20, onSurfaceVariant()),
                  themedElidedLabel(name, c.maxLines, nameLook()), themedLabel(details, detailsLook()));
        // Declared before look, so it is destroyed after it and the parts outlast the placement
        // that shows their box.
        const auto painted = std::make_unique<PaintedRow>(name, details, c.maxLines);
        rows->addWidget(labels);
        rows->addWidget(painted->box);
        rows->addStretch(1);
        test::ThemedPlacement look(column, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        for (const bool dark : {false, true}) {
            // The theme changes on the standing window, so both rows must follow the change. Two
            // themes, two enabled states and four widths give 16 image comparisons for each case.
            look.setTheme(dark ? test::darkTheme() : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
            for (const bool enabled : {true, false}) {
                labels->setEnabled(enabled);
                painted->box->setEnabled(enabled);
                for (const int width : {140, 260, 420, 900}) {
                    SCOPED_TRACE(::testing::Message() << (dark ? "dark " : "light ") << (enabled ? "enabled " : "disabled ") << width);
                    look.window()->resize(width, 600);
                    // Lets the pending resize and layout events run, so that the sizes and images
                    // below belong to this width and not the one before.
                    QApplication::processEvents();
                    QLayout* a = labels->layout();
                    QLayout* b = painted->box->layout();
                    EXPECT_EQ(a->totalSizeHint(), b->totalSizeHint());
                    EXPECT_EQ(a->totalMinimumSize(), b->totalMinimumSize());
                    EXPECT_EQ(a->totalMaximumSize(), b->totalMaximumSize());
                    // These widths are asked of the layouts directly and go beyond what the window
                    // takes, from 0 to 2000; the failure message adds the width because the trace
                    // names only the window's.
                    for (const int across : {0, 60, 150, 300, 2000}) {
                        EXPECT_EQ(a->totalHeightForWidth(across), b->totalHeightForWidth(across)) << across;
                    }
                    // Images of different sizes can't match, so a mismatch here ends the test
                    // before the pixels are compared.
                    ASSERT_EQ(labels->size(), painted->box->size());
                    EXPECT_TRUE(labels->grab().toImage() == painted->box->grab().toImage());
                }
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
