#include "features/image_tools/presentation/pages/image_overlay/overlay_layer_rows.h"

#include "features/image_tools/presentation/pages/composition_common/selected_row_fill.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/reorderable_card_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// One layer's row: the drag handle, its eye, its name over its file name and its remove button.
class LayerRow : public QWidget {
public:
    LayerRow(const OverlayImage& layer, const OverlayLayerRows::Actions& actions)
    {
        setObjectName(MCPDebugKeys::imageOverlayLayer(layer.path));
        auto* rowBox = rowLayout(this, {6, 4, 6, 4}, 6);
        rowBox->addWidget(glyphLabel(QStringLiteral("drag_indicator"), 16, [](const ThemeData& th) { return statusVisualOf(th).neutral; }));
        eye_ = appIconButton(IconButtonVariant::standard, QStringLiteral("visibility"), {});
        connect(eye_, &QToolButton::clicked, this, [toggle = actions.toggle, path = layer.path] { toggle(path); });
        rowBox->addWidget(eye_);
        auto* texts = columnLayout(0);
        name_ = themedLabel({}, look(false, true));
        texts->addWidget(name_);
        texts->addWidget(themedElidedLabel(layer.fileName, 1, sizeLook(10, 400, onSurfaceVariant())));
        rowBox->addLayout(texts, 1);
        remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("image_tools.common.remove", "删除"));
        connect(remove_, &QToolButton::clicked, this, [remove = actions.remove, path = layer.path] { remove(path); });
        rowBox->addWidget(remove_);
    }

    void showLayer(const OverlayImage& layer, int index, bool selected)
    {
        eye_->setObjectName(QStringLiteral("overlay_visibility_%1").arg(index));
        remove_->setObjectName(QStringLiteral("overlay_remove_%1").arg(index));
        setIconButtonGlyph(eye_, layer.isVisible ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                           layer.isVisible ? t("image_tools.overlay.hide", "隐藏") : t("image_tools.overlay.show", "显示"));
        name_->setText(index == 0 ? t("image_tools.overlay.base_image", "底图")
                                  : tolvane::tr(QStringLiteral("image_tools.overlay.layer_n"), QStringLiteral("图层 {n}"),
                                                {{QStringLiteral("n"), QString::number(index)}}));
        if (selected != shownSelected_ || layer.isVisible != shownVisible_) {
            setThemedLook(name_, look(selected, layer.isVisible));
            shownVisible_ = layer.isVisible;
        }
        showSelected(selected);
    }

private:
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
        style()->unpolish(this);
        style()->polish(this);
        update();
    }

    QToolButton* eye_;
    QLabel* name_;
    QToolButton* remove_;
    bool shownSelected_ = false;
    bool shownVisible_ = true;
    bool filled_ = false;
};

}  // namespace

OverlayLayerRows::OverlayLayerRows(ReorderableCardList* list, Actions actions)
    : list_(list),
      actions_(std::move(actions)),
      rows_({.keyOf = [](const OverlayImage& layer) { return layer.path; },
             .make = [this](const OverlayImage& layer) { return makeRow(layer); },
             .update = {}})
{
}

QWidget* OverlayLayerRows::makeRow(const OverlayImage& layer)
{
    return new LayerRow(layer, actions_);
}

void OverlayLayerRows::show(const QList<OverlayImage>& layers, std::optional<int> selected)
{
    const QList<QWidget*>& byIndex = rows_.sync(layers);
    const QSet<QWidget*> listed(byIndex.cbegin(), byIndex.cend());
    // The rows of layers gone leave the list with their items.
    for (int row = list_->count() - 1; row >= 0; --row) {
        if (!listed.contains(list_->itemWidget(list_->item(row)))) {
            delete list_->takeItem(row);
        }
    }
    const int n = int(byIndex.size());
    bool placed = false;
    for (int display = 0; display < n; ++display) {
        const int index = n - 1 - display;
        auto* row = static_cast<LayerRow*>(byIndex.at(index));
        row->showLayer(layers.at(index), index, selected == index);
        if (display < list_->count() && list_->itemWidget(list_->item(display)) == row) {
            continue;
        }
        // A layer new to the list: layers are only added on top of the stack or moved by the
        // list's own drop, so a row out of its place is always a new one.
        auto* item = new QListWidgetItem;
        list_->insertItem(display, item);
        item->setSizeHint(QSize(240, 48));
        list_->setItemWidget(item, row);
        placeTabStopsWhereHeld(row);
        placed = true;
    }
    // The rows below one put in stand where the list lays them out now, not at its next pass.
    if (placed) {
        list_->doItemsLayout();
    }
}

}  // namespace tolvane
