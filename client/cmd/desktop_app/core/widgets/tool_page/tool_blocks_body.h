#pragma once

// The body of a tool page made of blocks: an optional description card (an info glyph beside the
// text, on a tint of the page's accent), then the file, information and settings blocks in one
// scrolling column, and the run bar. From the tool side-panel width on
// (AppLayoutConstraints::canUseToolSidePanel) the settings and the run bar stand in a panel at the
// right; narrower, the settings close the column and the run bar stays in view under it. The form
// is taken in place as the width crosses: the blocks move, they are not made anew.
//
//   auto* body = new ToolBlocksBody({.description = tr(...), .accent = accent});
//   body->setBlocks(fileInput, infoPanel, settings);
//   body->setRunBar(bar);

#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_part_keys.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ToolBlocksBody : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> description;  // none: no card
        ColorFn accent;  // read in the theme in force
        QString keys = toolPageKeys();  // <keys>_description, <keys>_side_panel
    };

    explicit ToolBlocksBody(Params params, QWidget* parent = nullptr);

    // Replaces the blocks; the old ones are deleted later. No info panel leaves its place out.
    void setBlocks(QWidget* fileSelector, QWidget* infoPanel, QWidget* settingsPanel);
    // Replaces (and retires) the run bar.
    void setRunBar(QWidget* bar);
    void setAccent(ColorFn accent);

    QWidget* runBar() const { return runBar_; }
    bool usesSidePanel() const { return sidePanelWidth_ > 0; }
    double sidePanelWidth() const { return sidePanelWidth_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor accentIn(const ThemeData& theme) const { return params_.accent ? params_.accent(theme) : QColor(); }
    void arrange(double width);
    void placeRunBar();

    Params params_;
    QWidget* description_ = nullptr;
    QLabel* infoGlyph_ = nullptr;
    QVBoxLayout* stack_ = nullptr;  // the row over the run bar when it is not beside
    QVBoxLayout* mainColumn_ = nullptr;
    QVBoxLayout* blocksColumn_ = nullptr;
    QWidget* side_ = nullptr;
    QVBoxLayout* sideColumn_ = nullptr;
    QWidget* settingsHolder_ = nullptr;
    QVBoxLayout* settingsColumn_ = nullptr;
    QWidget* runBar_ = nullptr;
    QWidget* fileSelector_ = nullptr;
    QWidget* infoPanel_ = nullptr;
    QWidget* settingsPanel_ = nullptr;
    double sidePanelWidth_ = -1;
};

}  // namespace tolvane
