#pragma once

// The parts the one-image editors (resize, crop, rotate) share: the drop zone's parameters and the
// file-name bar above the preview (image icon, the name in bold, an optional line under it, and a
// trailing icon button).
//
//   ToolFileInput::Options zone = kit::oneImageZoneParams(title, kit::oneImageFormats(), "crop", [this] { pick(); });
//   picker->pickFiles(kit::oneImageFormats().extensions(), ...);
//   column->addLayout(kit::fileNameBar({.name = name, .nameKey = "image_crop_file_name", .buttonGlyph = "refresh", ...}));

#include "features/image_tools/services/formats/image_formats.h"

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QList>
#include <QString>

#include <functional>

class QHBoxLayout;
class QWidget;

namespace tolvane::kit {

// The formats the one-image editors read and write: their hint, labels, picker and drop.
const ImageFormats& oneImageFormats();

// A one-image zone naming `formats` in its hint and labels; the page adds how a drop is handled.
ToolFileInput::Options oneImageZoneParams(const QString& title, const ImageFormats& formats, const QString& glyph,
                                         std::function<void()> onPickFiles);

struct FileNameBarParams {
    // The file's name, and a smaller line under it (none: no line), as the page is now.
    std::function<QString()> name;
    QString nameKey;
    std::function<QString()> subtitle;
    QString subtitleKey;
    QList<QWidget*> beforeButton;  // placed between the name and the button
    QString buttonGlyph;
    QString buttonTooltip;
    QString buttonKey;
    std::function<void()> onButton;
};

// Takes the spacing of the layout it is added to; the name and the line follow `follow`.
QHBoxLayout* fileNameBar(const FileNameBarParams& params, const Follow& follow);

}  // namespace tolvane::kit
