#pragma once

// The low-surface band over a composition page's images: the page puts its glyph and counts at
// the start of `row`, then closes it with the buttons that add images and a folder of them. The
// fill is the theme's in force where the band is shown, and follows a theme change.
//
//   const CompositionBand band = compositionBand({16, 12, 16, 12}, 12);
//   band.row->addWidget(countLabel);
//   band.row->addStretch();
//   addCompositionAddButtons(band.row, {.addLabel = t(..., "添加帧"), .addKey = "gif_add_frame",
//       .folderLabel = t(..., "添加文件夹"), .folderKey = "gif_add_folder", .onAdd = add, .onAddFolder = addFolder});

#include <QMargins>
#include <QString>

#include <functional>

class QHBoxLayout;
class QWidget;

namespace tolvane {

struct CompositionBand {
    QWidget* band;
    QHBoxLayout* row;
};

// `spacing` -1: the style's.
CompositionBand compositionBand(QMargins margins, int spacing);

struct CompositionAddButtons {
    QString addLabel;
    QString addKey;
    QString addGlyph = QStringLiteral("add");
    QString folderLabel;
    QString folderKey;
    std::function<void()> onAdd;
    std::function<void()> onAddFolder;
};

void addCompositionAddButtons(QHBoxLayout* row, CompositionAddButtons buttons);

}  // namespace tolvane
