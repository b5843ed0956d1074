#include "features/image_tools/presentation/pages/composition_common/composition_band.h"

#include "core/widgets/app_buttons.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>

namespace tolvane {

CompositionBand compositionBand(QMargins margins, int spacing, const QWidget* themeContext)
{
    auto* band = new QWidget;
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, themeOf(themeContext).colorScheme.surfaceContainerLow);
    band->setPalette(palette);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    return {band, row};
}

void addCompositionAddButtons(QHBoxLayout* row, CompositionAddButtons buttons)
{
    auto* add = appButton(ButtonVariant::text, buttons.addLabel, buttons.addKey);
    setButtonGlyph(add, buttons.addGlyph);
    QObject::connect(add, &QPushButton::clicked, add, std::move(buttons.onAdd));
    auto* folder = appButton(ButtonVariant::text, buttons.folderLabel, buttons.folderKey);
    setButtonGlyph(folder, QStringLiteral("folder_open"));
    QObject::connect(folder, &QPushButton::clicked, folder, std::move(buttons.onAddFolder));
    row->addWidget(add);
    row->addWidget(folder);
}

}  // namespace tolvane
