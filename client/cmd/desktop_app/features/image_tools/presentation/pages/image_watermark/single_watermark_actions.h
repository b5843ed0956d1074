#pragma once

// The single-image watermark page's file work: the first image among dropped paths or directly
// inside a folder (jpg, jpeg, png, webp, gif, bmp), taken on the page.

#include "features/image_tools/services/formats/image_formats.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace tolvane {

class OneFileToolPage;

struct PickedImage {
    QString name;
    QString path;
};

PickedImage pickedImageAt(const QString& path);

// Takes on `page` the first image of `accepted` among `paths`, or directly inside a folder among
// them, searched on a worker; when there is none, tells `noneFound` as a warning. The single
// watermark, effects and OCR pages take a drop so.
QCoro::Task<void> selectFirstImage(OneFileToolPage& page, QStringList paths, QString noneFound, ImageFormats accepted);

class SingleWatermarkActions {
public:
    SingleWatermarkActions() = delete;

    // The formats of the single watermark and the effects pages: labels, pickers and drops.
    static const ImageFormats& formats();
    static const QStringList& extensions();
    // Run on a worker.
    static std::optional<PickedImage> resolveDroppedPathsNow(const QStringList& paths, const ImageFormats& accepted = formats());
    static std::optional<PickedImage> firstImageInFolderNow(const QString& folder, const ImageFormats& accepted = formats());
};

}  // namespace tolvane
