/*
 * Turns layers into row widgets and clicks in a row into calls that name the layer by its path.
 * OverlayLayerRows holds the actions and the selected index, and gives the keeper functions to key
 * a layer, make a row and set one. Each row remembers what it last showed, so setting it again
 * restyles or renames only what differs.
 */
#include "features/image_tools/presentation/pages/image_overlay/overlay_layer_rows.h"

#include "features/image_tools/presentation/pages/composition_common/selected_row_fill.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace tolvane {

// One layer's row: the drag handle, its eye, its name over its file name and its remove button;
// set to another layer as the list hands it on.
class OverlayLayerRow : public QWidget {
public:
    // Every row's height: the list lays out the rows it has not made from it.
    static constexpr int kHeight = 48;

    explicit OverlayLayerRow(const OverlayLayerRows::Actions& actions)
    {
        // The layer list's rows all stand this high.
        setFixedHeight(kHeight);
        auto* rowBox = rowLayout(this, {6, 4, 6, 4}, 6);
        rowBox->addWidget(glyphLabel(QStringLiteral("drag_indicator"), 16, [](const ThemeData& th) { return statusVisualOf(th).neutral; }));
        eye_ = appIconButton(IconButtonVariant::standard, QStringLiteral("visibility"), {});
        // The path is read at the click, not when connecting, so a row handed to another layer
        // acts on that layer without being connected again.
        connect(eye_, &QToolButton::clicked, this, [this, toggle = actions.toggle] { toggle(path_); });
        rowBox->addWidget(eye_);
        auto* texts = columnLayout(0);
        // This starting look is that of an unselected, visible layer, the same state
        // shownSelected_ and shownVisible_ start from, so showLayer can leave it alone until one
        // of them differs.
        name_ = themedLabel({}, look(false, true));
        texts->addWidget(name_);
        file_ = themedElidedLabel({}, 1, sizeLook(10, 400, onSurfaceVariant()));
        texts->addWidget(file_);
        rowBox->addLayout(texts, 1);
        remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("image_tools.common.remove", "删除"));
        connect(remove_, &QToolButton::clicked, this, [this, remove = actions.remove] { remove(path_); });
        rowBox->addWidget(remove_);
    }

    void showLayer(const OverlayImage& layer, int index, bool selected)
    {
        // A new row cannot be skipped here: its shownIndex_ is -1, which no layer's index equals.
        if (layer.path == path_ && index == shownIndex_ && selected == shownSelected_ && layer.isVisible == shownVisible_) {
            return;
        }
        if (layer.path != path_) {
            path_ = layer.path;
            fileName_ = layer.fileName;
            setObjectName(MCPDebugKeys::imageOverlayLayer(path_));
            file_->setText(fileName_);
            // Forces the index block below to run even at an unchanged index, because the
            // accessible name contains the file name. A row going from a.png to b.png, both at
            // index 2, would otherwise still be read out as a.png.
            shownIndex_ = -1;
        }
        // The same layer can change index: removing layer 1 of four moves layers 2 and 3 to 1 and
        // 2, so their names and object names are set again though their paths are not.
        if (index != shownIndex_) {
            shownIndex_ = index;
            eye_->setObjectName(QStringLiteral("overlay_visibility_%1").arg(index));
            remove_->setObjectName(QStringLiteral("overlay_remove_%1").arg(index));
            name_->setText(index == 0 ? t("image_tools.overlay.base_image", "底图")
                                      : tolvane::tr(QStringLiteral("image_tools.overlay.layer_n"), QStringLiteral("图层 {n}"),
                                                    {{QStringLiteral("n"), QString::number(index)}}));
            setAccessibleName(joinedPhrases({name_->text(), fileName_}));
        }
        // The glyph shows the present state, while the text names what a click would do, hence the
        // opposite words.
        setIconButtonGlyph(eye_, layer.isVisible ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                           layer.isVisible ? t("image_tools.overlay.hide", "隐藏") : t("image_tools.overlay.show", "显示"));
        // Has to run before showSelected, which updates shownSelected_: the other way round, a
        // change of selection alone would leave the name in its old look.
        if (selected != shownSelected_ || layer.isVisible != shownVisible_) {
            setThemedLook(name_, look(selected, layer.isVisible));
            shownVisible_ = layer.isVisible;
        }
        showSelected(selected);
    }

private:
    // Selection wins over visibility: a hidden layer that is selected is still bold in the
    // secondary colour, and only an unselected one turns neutral.
    static TextLookFn look(bool selected, bool visible)
    {
        return sizeLook(12, selected ? 700 : 500,
                        selected ? ColorFn([](const ThemeData& th) { return th.colorScheme.secondary; })
                                 : (visible ? onSurface() : ColorFn([](const ThemeData& th) { return statusVisualOf(th).neutral; })));
    }

    // The chosen row's fill: the sheet is set the first time the row is chosen and follows the
    // theme from then on; the row's property says whether it applies.
    void showSelected(bool selected)
    {
        if (selected == shownSelected_) {
            return;
        }
        shownSelected_ = selected;
        if (selected && !filled_) {
            filled_ = true;
            fillSelectedRow(this, [](const ThemeData& th) { return th.colorScheme.secondaryContainer; });
            return;
        }
        setProperty("selectedRow", selected);
        // Qt does not re-evaluate a style sheet's property selectors when a dynamic property
        // changes, so the row is polished again by hand.
        style()->unpolish(this);
        style()->polish(this);
        update();
    }

    QToolButton* eye_;
    QLabel* name_;
    ElidedLabel* file_;
    QToolButton* remove_;
    QString path_;
    QString fileName_;
    int shownIndex_ = -1;
    bool shownSelected_ = false;
    bool shownVisible_ = true;
    bool filled_ = false;
};

// The functions capture this and read selected_ when a row is set, so a row set later gets the
// selection of that moment. An empty selected_ equals no index, which leaves every row unselected.
OverlayLayerRows::OverlayLayerRows(ReorderableCardList* list, Actions actions)
    : actions_(std::move(actions)),
      rows_(*list, {.keyOf = [](const OverlayImage& layer) { return layer.path; },
                    .make = [this](const OverlayImage&) { return new OverlayLayerRow(actions_); },
                    .show = [this](OverlayLayerRow& row, const OverlayImage& layer,
                                   int index) { row.showLayer(layer, index, selected_ == index); },
                    .cardHeight = OverlayLayerRow::kHeight,
                    .newestFirst = true})
{
}

OverlayLayerRows::~OverlayLayerRows() = default;

void OverlayLayerRows::show(const QList<OverlayImage>& layers, std::optional<int> selected)
{
    // Stored before the rows are shown, since setting a row compares its index with this member.
    selected_ = selected;
    rows_.show(layers);
}

// The selection needs no update: indexes count from the base up, so layers appended on top do not
// shift the selected one.
void OverlayLayerRows::addOnTop(const QList<OverlayImage>& arrived)
{
    rows_.append(arrived);
}

}  // namespace tolvane
