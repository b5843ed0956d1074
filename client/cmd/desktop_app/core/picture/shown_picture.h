#pragma once

// Pictures made smaller or larger for the screen: previews, thumbnails, logos. Every scale of a
// decoded picture for showing goes through fitPicture, which makes nothing larger than the box it
// is shown in, whatever the picture's shape. The frame bounds let a 1 × 32,768 sliver through
// (143 bytes of PNG); covering a 320-pixel square with it whole would make 320 × 10,485,760
// pixels, 13 GB, to show 320 × 320 of them. So a fit that covers its box cuts the picture to what
// the box shows before scaling it, and a fit inside the box keeps at least one pixel each way.
//
//   const QImage square = readShownPicture(path, {.box = {96, 96}, .fit = PictureFit::fill});
//   preview_ = fitPicture(decoded, {1600, 1600}, PictureFit::within);

#include "core/picture/bounded_picture_reader.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace tolvane {

// How a picture is made to fit its box. The three covering fits keep the middle of the picture.
enum class PictureFit {
    // Whole, inside the box: reduced when it is larger, never enlarged.
    within,
    // Whole, inside the box: reduced or enlarged until it meets the box's sides.
    fit,
    // Covering the box, reduced or enlarged, and cut to it: a picture of the box's size.
    fill,
    // Covering the box when larger than it on a side (a picture inside it stays as it is), cut to
    // twice the box each way: a page that covers areas of changing shape with it, from 1:2 to 2:1,
    // loses nothing any of them shows.
    cover,
    // The box's width with the height in proportion, reduced or enlarged, cut to the box's height.
    atWidth,
};

// What a fit makes of a picture of `size`, told before a pixel is touched: the part it keeps and
// the size that part is scaled to, at least one pixel each way. Empty for an empty picture or box.
struct PictureFitPlan {
    QRect source;
    QSize target;
};
PictureFitPlan planPictureFit(QSize size, QSize box, PictureFit fit);

// The largest picture fitPicture makes, whatever box it is given: far above every preview's box.
constexpr int kShownMaxSide = 8192;
constexpr qint64 kShownMaxPixels = qint64(4096) * 4096;

// `image` fitted into `box` as planPictureFit says, scaled smoothly; a picture with a colour table
// is scaled in 32-bit colour, since in its own format it turns grey or black. `image` itself when
// the plan keeps it as it is; a null image for a null picture, an empty box, or a target past
// kShownMaxSide or kShownMaxPixels.
QImage fitPicture(QImage image, QSize box, PictureFit fit);

// The decode limit of a preview, a thumbnail or a logo, in megabytes of decoded pixels.
constexpr int kPreviewAllocationLimitMb = 256;

// How a picture file or a picture in memory is read for showing.
struct PictureShowing {
    QSize box;
    PictureFit fit = PictureFit::within;
    int allocationLimitMb = kPreviewAllocationLimitMb;
    PictureFormatBy formatBy = PictureFormatBy::content;  // bytes are always told by their content
};

// The picture at `path` read through the bounded picture reader (within kPictureFileBytesLimit,
// the allocation limit and the frame bounds, turned upright) and fitted as `showing` says, in
// 32-bit colour whatever the file stores. A picture that is to be reduced is reduced while it
// decodes where its decoder can (JPEG, SVG), which saves the decoder's memory. A null image when
// nothing decodes. `uprightSize`, when given, receives the size of the upright picture the file
// declares (for a GIF, its screen), told without decoding; invalid when nothing decodes.
QImage readShownPicture(const QString& path, const PictureShowing& showing, QSize* uprightSize = nullptr);
QImage readShownPictureBytes(const QByteArray& bytes, const PictureShowing& showing);

}  // namespace tolvane
