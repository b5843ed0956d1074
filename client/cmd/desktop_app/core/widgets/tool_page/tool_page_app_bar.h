#pragma once

// The app bar of a tool page: back, the tool's icon badge when it has one, the title (with views
// beside it) over an optional subtitle, the page's actions at the right end, and an optional row
// under it all. Its numbers and text looks are the family's style; its keys come from the page's
// prefix (tool_part_keys.h); the back button is the pages' shared one, its tooltip the tables'
// "Back".
//
//   auto* bar = new ToolPageAppBar(familyBarStyle(), {.title = tr(..., "Text Diff"), .onBack = pop, .keys = "text_tool"});
//   bar->addAction(compareButton);

#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_part_keys.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

// An icon badge in the page's accent in place of the gradient one: a `side` square tinted with the
// accent, the glyph in the accent itself. A square no larger than the glyph is the glyph alone.
struct ToolPageTintedBadge {
    int side = 36;
};

// The core look; a family's style names only the fields it changes.
struct ToolPageAppBarStyle {
    QMargins padding{8, 8, 8, 8};
    int height = 0;  // the bar's fixed height, its titles in its middle; 0: what its content takes
    int spacing = 12;
    double badgeGlyph = 20;  // the icon badge's glyph; 0: no badge
    std::optional<ToolPageTintedBadge> tintedBadge;
    TextLookFn titleLook;  // none: titleLarge in onSurface, bold
    // 1: cut to one line; 0: a plain label the page may set later (title()).
    int titleLines = 1;
    int actionsGap = 8;      // room before the actions, beyond the spacing
    int actionSpacing = -1;  // between the actions; -1: the style's
};

class ToolPageAppBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        // An empty subtitle still takes its line under the title; none leaves the title alone.
        std::optional<QString> subtitle;
        QString glyph;
        std::function<void()> onBack;
        ColorFn accent;  // of a tinted badge, read in the theme in force
        // <keys>_app_bar, <keys>_back, <keys>_title, <keys>_subtitle.
        QString keys = toolPageKeys();
    };

    ToolPageAppBar(ToolPageAppBarStyle style, Params params, QWidget* parent = nullptr);

    // Replaces (and retires) the actions set before; none leaves the end empty.
    void setActions(QWidget* actions);
    // Adds an action after those there, in the order added.
    void addAction(QWidget* action);
    // Beside the title, after those there (a badge, a mark of unsaved changes).
    void addTitleTrailing(QWidget* widget);
    // A row under the bar (the transform page's tabs).
    void setBottom(QWidget* bottom);

    QToolButton* backButton() const { return back_; }
    // Recolours a tinted badge (a page whose accent follows its settings).
    void setAccent(ColorFn accent);
    QWidget* badge() const { return badge_; }
    QLabel* badgeGlyph() const { return badgeGlyph_; }  // a tinted badge's, else none
    // The plain title label of a style with titleLines 0, else none.
    QLabel* title() const { return plainTitle_; }
    QWidget* actions() const { return actionsWidget_; }

private:
    QVBoxLayout* column_;
    QHBoxLayout* titleRow_;  // the title, the views beside it, and a stretch that stays last
    QHBoxLayout* actions_;
    QToolButton* back_;
    QWidget* badge_ = nullptr;
    QLabel* badgeGlyph_ = nullptr;
    QLabel* plainTitle_ = nullptr;
    QWidget* actionsWidget_ = nullptr;
    QString glyph_;
    double badgeGlyphSize_ = 0;
    QColor accentIn(const ThemeData& theme) const { return accent_ ? accent_(theme) : QColor(); }

    ColorFn accent_;
};

}  // namespace tolvane
