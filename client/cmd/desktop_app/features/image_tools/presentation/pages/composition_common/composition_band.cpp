/*
 * Supplies the tinted strip and the pair of add buttons that composition pages put in it.
 * compositionBand returns the band with its row, and that row can be passed to
 * addCompositionAddButtons.
 */
#include "features/image_tools/presentation/pages/composition_common/composition_band.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tolvane {

CompositionBand compositionBand(QMargins margins, int spacing)
{
    // Made without a parent, so the caller has to place it in a layout or give it one.
    auto* band = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerLow; }, 0);
    auto* row = rowLayout(band, margins, spacing);
    return {band, row};
}

void addCompositionAddButtons(QHBoxLayout* row, CompositionAddButtons buttons)
{
    auto* add = appButton(ButtonVariant::text, buttons.addLabel, buttons.addKey);
    setButtonGlyph(add, buttons.addGlyph);
    // Both callbacks must be set, as a click calls them unchecked. Each is moved into its
    // connection and lives as long as its button.
    QObject::connect(add, &QPushButton::clicked, add, std::move(buttons.onAdd));
    auto* folder = appButton(ButtonVariant::text, buttons.folderLabel, buttons.folderKey);
    setButtonGlyph(folder, QStringLiteral("folder_open"));
    QObject::connect(folder, &QPushButton::clicked, folder, std::move(buttons.onAddFolder));
    row->addWidget(add);
    row->addWidget(folder);
}

}  // namespace tolvane
