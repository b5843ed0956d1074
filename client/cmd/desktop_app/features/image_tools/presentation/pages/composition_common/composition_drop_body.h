#pragma once

// The two openings of a composition page's body. With no images yet: the page's drop zone, inset
// in a frame that takes the page's accent while files are dragged over the page. With images: the
// app bar's clear-all action. Every such page takes several JPG, PNG, WebP or BMP images.
//
//   const CompositionDropBody empty = buildCompositionDropBody(
//       {.inset = {32, 32, 32, 32}, .accent = ChoiceTile::secondary(), .title = t(...), .subtitle = t(...),
//        .glyph = "layers", .onPickFiles = add, .onPickFolder = addFolder, .onFilesDropped = drop,
//        .onDragging = light}, feedback_);
//   frame_->setBody(empty.body);
//   frame_->setActions(compositionClearAction("overlay_clear_all", [this] { clearAll(); }));

#include "features/image_tools/presentation/pages/composition_common/choice_tile.h"

#include <QMargins>
#include <QString>
#include <QStringList>

#include <functional>

class QToolButton;
class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class HighlightFrame;

struct CompositionDropBodyParams {
    QMargins inset;
    ChoiceTile::Accent accent = ChoiceTile::tertiary();
    QString title;
    QString subtitle;
    QString glyph;
    QStringList labels;  // the formats the zone names and takes
    std::function<void()> onPickFiles;
    std::function<void()> onPickFolder;
    std::function<void(const QStringList&)> onFilesDropped;  // drops on the zone
    std::function<void(const QStringList&)> onAreaDropped;   // drops beside it; none: ignored
    std::function<void(bool)> onDragging;
};

struct CompositionDropBody {
    QWidget* body;
    HighlightFrame* frame;  // for the page to light while files are dragged
};

CompositionDropBody buildCompositionDropBody(CompositionDropBodyParams params, AppFeedbackNotifier& feedback);

QToolButton* compositionClearAction(const QString& key, std::function<void()> onClear);

}  // namespace tolvane
