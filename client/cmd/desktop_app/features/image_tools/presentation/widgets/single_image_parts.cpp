/*
 * Supplies the shared pieces of a page that works on one image: the formats, the options of its
 * file zone and the bar that names the chosen file. The functions keep no state besides the format
 * list; callers pass in the texts, keys and callbacks and place the results themselves.
 */
#include "features/image_tools/presentation/widgets/single_image_parts.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tolvane::kit {

const ImageFormats& oneImageFormats()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const ImageFormats formats{{"JPG", "PNG", "WebP", "GIF", "BMP"}};
    return formats;
}

ToolFileInput::Options oneImageZoneParams(const QString& title, const ImageFormats& formats, const QString& glyph,
                                         std::function<void()> onPickFiles)
{
    ToolFileInput::Options zone;
    zone.title = title;
    zone.subtitle = formats.supportedText();
    zone.glyph = glyph;
    zone.onPickFiles = std::move(onPickFiles);
    zone.allowMultiple = false;
    // Subtitle, labels and extensions all come from the same formats, so the text shown and the
    // types accepted stay in step.
    zone.acceptedTypes = formats.labels;
    zone.acceptedExtensions = formats.extensions();
    return zone;
}

// The returned layout has no parent; the caller has to install it in a widget or another layout.
// Both labels start empty and get their text through bindText.
QHBoxLayout* fileNameBar(const FileNameBarParams& params, const Follow& follow)
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(glyphLabel(QStringLiteral("image"), 20, onSurfaceVariant()));
    QLabel* name = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), params.nameKey);
    bindText(name, follow, params.name);
    if (!params.subtitle) {
        // The stretch of 1 goes to the name, or to the name and subtitle column, which pushes the
        // remaining widgets to the far end.
        bar->addWidget(name, 1);
    } else {
        auto* names = columnLayout(2);
        names->addWidget(name);
        QLabel* line = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), params.subtitleKey);
        bindText(line, follow, params.subtitle);
        names->addWidget(line);
        bar->addLayout(names, 1);
    }
    for (QWidget* widget : params.beforeButton) {
        bar->addWidget(widget);
    }
    QToolButton* button = appIconButton(IconButtonVariant::standard, params.buttonGlyph, params.buttonTooltip, params.buttonKey);
    // The callback is copied, as params may be gone by the time of a click. An empty one leaves
    // the button in place but without effect.
    QObject::connect(button, &QToolButton::clicked, button, [onButton = params.onButton] {
        if (onButton) {
            onButton();
        }
    });
    bar->addWidget(button);
    return bar;
}

}  // namespace tolvane::kit
