#pragma once

// Pictures of extreme shapes, small as files and within the picture bounds, that a preview or a
// thumbnail scaled without a bound on its target would enlarge to gigabytes: a 1 × 32,768 grey
// PNG is 143 bytes, and covering a 320-pixel square with it whole takes 13 GB.
//
//   const PeakMemoryWatch watch;
//   for (const SliverShape& shape : kSliverShapes) {
//       const QString path = writeSliverPicture(dir.path(), shape);
//       EXPECT_TRUE(shownWithin(thumbnailOf(path), QSize(96, 96))) << shape.name;
//   }
//   EXPECT_TRUE(watch.grewLessThanMb(kSliversMostGrowthMb));

#include "testing/peak_memory/peak_memory.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

namespace tolvane::test {

struct SliverShape {
    const char* name;
    QSize size;
};

inline const SliverShape kSliverShapes[] = {
    {"1x32768", {1, 32768}},
    {"32768x1", {32768, 1}},
    {"2x20000", {2, 20000}},
};

// The most that showing them all may take above what a test held before: far below what any of
// them costs enlarged whole to cover a box (from 0.3 to 13 GB), far above what they take shown.
constexpr long kSliversMostGrowthMb = 64;

// The shape as a grey picture with a red middle (the one or two middle pixels each way), which
// every cut that keeps the middle keeps.
inline QImage sliverPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    for (const int x : {(size.width() - 1) / 2, size.width() / 2}) {
        for (const int y : {(size.height() - 1) / 2, size.height() / 2}) {
            picture.setPixelColor(x, y, Qt::red);
        }
    }
    return picture;
}

// The shape encoded in `format` (PNG by default).
inline QByteArray sliverPictureBytes(const SliverShape& shape, const char* format = "png")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return sliverPicture(shape.size).save(&buffer, format) ? bytes : QByteArray();
}

// The shape written into `folder` in `format`, named after the shape and the format; its path.
inline QString writeSliverPicture(const QString& folder, const SliverShape& shape, const char* format = "png")
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(shape.name) + QLatin1Char('.') + QString::fromLatin1(format));
    QFile file(path);
    const QByteArray bytes = sliverPictureBytes(shape, format);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

// A picture shown in `box`: not null, at least a pixel and at most the box each way.
inline ::testing::AssertionResult shownWithin(const QImage& shown, QSize box)
{
    if (shown.isNull()) {
        return ::testing::AssertionFailure() << "no picture";
    }
    if (shown.width() < 1 || shown.height() < 1 || shown.width() > box.width() || shown.height() > box.height()) {
        return ::testing::AssertionFailure() << shown.width() << "x" << shown.height() << " for a box of " << box.width()
                                             << "x" << box.height();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tolvane::test
