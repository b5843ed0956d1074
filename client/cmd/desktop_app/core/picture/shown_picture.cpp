#include "core/picture/shown_picture.h"

#include <QImageReader>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {

namespace {

// How far past its box a cover keeps a picture, each way.
constexpr double kCoverKeptBoxes = 2;

int atLeastOne(double pixels)
{
    return std::max(1, int(std::lround(pixels)));
}

// The factor a plan scales its kept part by (the smaller one, where a side was kept at one pixel).
double scaleOf(const PictureFitPlan& plan)
{
    return std::min(double(plan.target.width()) / plan.source.width(), double(plan.target.height()) / plan.source.height());
}

bool shownWithinBounds(QSize size)
{
    return size.width() <= kShownMaxSide && size.height() <= kShownMaxSide
        && qint64(size.width()) * size.height() <= kShownMaxPixels;
}

bool reducesWhileDecoding(const QByteArray& format)
{
    return format == "jpeg" || format == "svg" || format == "svgz";
}

bool hasColourTable(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

}  // namespace

PictureFitPlan planPictureFit(QSize size, QSize box, PictureFit fit)
{
    if (size.isEmpty() || box.isEmpty()) {
        return {};
    }
    const double width = size.width();
    const double height = size.height();
    const double toWidth = box.width() / width;
    const double toHeight = box.height() / height;
    constexpr double kUncut = std::numeric_limits<double>::infinity();
    double scale = 1;
    // The most of the scaled picture that is kept, each way.
    QSizeF kept(kUncut, kUncut);
    switch (fit) {
    case PictureFit::within:
        scale = std::min({1.0, toWidth, toHeight});
        break;
    case PictureFit::fit:
        scale = std::min(toWidth, toHeight);
        break;
    case PictureFit::fill:
        scale = std::max(toWidth, toHeight);
        kept = QSizeF(box);
        break;
    case PictureFit::cover:
        if (size.width() > box.width() || size.height() > box.height()) {
            scale = std::max(toWidth, toHeight);
        }
        kept = QSizeF(box) * kCoverKeptBoxes;
        break;
    case PictureFit::atWidth:
        scale = toWidth;
        kept = QSizeF(box);
        break;
    }
    const double keptWidth = std::min(width * scale, kept.width());
    const double keptHeight = std::min(height * scale, kept.height());
    const int sourceWidth = std::clamp(int(std::lround(keptWidth / scale)), 1, size.width());
    const int sourceHeight = std::clamp(int(std::lround(keptHeight / scale)), 1, size.height());
    return {QRect((size.width() - sourceWidth) / 2, (size.height() - sourceHeight) / 2, sourceWidth, sourceHeight),
            QSize(atLeastOne(keptWidth), atLeastOne(keptHeight))};
}

QImage fitPicture(QImage image, QSize box, PictureFit fit)
{
    const PictureFitPlan plan = planPictureFit(image.size(), box, fit);
    if (plan.target.isEmpty()) {
        return {};
    }
    const bool whole = plan.source == image.rect();
    if (whole && plan.target == image.size()) {
        return image;
    }
    // Past this the box was no box to show a picture in: refused rather than made.
    if (!shownWithinBounds(plan.target)) {
        qWarning("A picture of %dx%d was not scaled to %dx%d: past the bounds of a shown picture", image.width(),
                 image.height(), plan.target.width(), plan.target.height());
        return {};
    }
    if (!whole) {
        image = image.copy(plan.source);
    }
    if (hasColourTable(image.format())) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    if (image.size() == plan.target) {
        return image;
    }
    return image.scaled(plan.target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

template <class Source>
QImage readShown(const Source& source, const PictureShowing& showing, QSize* uprightSize)
{
    BoundedPictureReader picture(source, {.allocationLimitMb = showing.allocationLimitMb, .formatBy = showing.formatBy});
    QImageReader& reader = picture.reader();
    // The decoder scales before it applies the orientation: a quarter turn swaps the sides.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const auto upright = [turned](QSize size) { return turned ? size.transposed() : size; };
    // For a GIF the screen its frames are composed on, which is what the decoder gives.
    const QSize stored = picture.declaredSize();
    if (uprightSize) {
        *uprightSize = stored.isValid() ? upright(stored) : QSize();
    }
    // A decoder that scales while it decodes is asked for the whole picture reduced, which saves
    // its memory; the plan of what it gives then cuts it. The others decode it whole: some take a
    // scaled size but scale after decoding, in the picture's own format, which turns a palette or
    // 1-bit picture grey or black.
    if (stored.isValid() && reducesWhileDecoding(reader.format())) {
        const PictureFitPlan plan = planPictureFit(upright(stored), showing.box, showing.fit);
        if (!plan.target.isEmpty() && scaleOf(plan) < 1) {
            const double scale = scaleOf(plan);
            reader.setScaledSize(QSize(atLeastOne(stored.width() * scale), atLeastOne(stored.height() * scale)));
        }
    }
    QImage image = picture.read();
    if (image.isNull()) {
        return image;
    }
    if (uprightSize && !uprightSize->isValid()) {
        *uprightSize = image.size();
    }
    // Cut and scaled before the change to 32-bit colour, which then touches only what is shown.
    QImage shown = fitPicture(std::move(image), showing.box, showing.fit);
    shown.convertTo(QImage::Format_ARGB32_Premultiplied);
    return shown;
}

}  // namespace

QImage readShownPicture(const QString& path, const PictureShowing& showing, QSize* uprightSize)
{
    return readShown(PictureFile{path}, showing, uprightSize);
}

QImage readShownPictureBytes(const QByteArray& bytes, const PictureShowing& showing)
{
    return readShown(bytes, showing, nullptr);
}

}  // namespace tolvane
