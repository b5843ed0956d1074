#pragma once

// Joins picture files into one JPEG or PNG: in a row, a column or a grid, with a gap, a
// background and an optional common width and height (bilinear, aspect not kept). The file is
// named stitch_<ms><suffix>.<format> in the output folder and never replaces an existing one.
// Never fails: problems come back as an unsuccessful result with the message for the user.
//
//   ImageStitchResult r = co_await ImageStitchService::instance().stitch({
//       .images = {{"/p/a.jpg", "a.jpg"}, {"/p/b.png", "b.png"}}, .outputDir = "/out",
//       .format = "jpg", .quality = 90, .spacing = 10, .suffix = "_stitched"});
//
// Decoding, drawing, encoding and writing run on a worker thread.

#include "features/image_tools/services/stitch/stitch_geometry.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

struct StitchImage {
    QString path;
    QString fileName;
};

struct ImageStitchResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<QString> error;
};

struct ImageStitchRequest {
    QList<StitchImage> images;
    StitchDirection direction = StitchDirection::horizontal;
    int columns = 2;
    int spacing = 10;
    std::optional<QColor> backgroundColor;
    QString widthMode = QStringLiteral("none");
    QString heightMode = QStringLiteral("none");
    QString outputDir;
    QString format = QStringLiteral("jpg");
    int quality = 90;
    QString suffix;
};

struct StitchByPathsRequest {
    QStringList paths;
    QString outputPath;
    StitchDirection direction = StitchDirection::horizontal;
    int columns = 2;
    int spacing = 10;
    std::optional<QRgb> background;  // ARGB
    QString widthMode = QStringLiteral("none");
    QString heightMode = QStringLiteral("none");
    int quality = 90;
};

class ImageStitchService {
public:
    static ImageStitchService& instance();

    QCoro::Task<ImageStitchResult> stitch(ImageStitchRequest request) const;
    QCoro::Task<ImageStitchResult> stitchByPaths(StitchByPathsRequest request) const;

    // The blocking body of stitchByPaths (the worker's part; tests and the benchmark call it).
    static ImageStitchResult stitchByPathsNow(const StitchByPathsRequest& request);
    // The requested file name for a time in ms: stitch_<ms><suffix>.<format>, kept inside the folder.
    static QString outputFileName(qint64 msSinceEpoch, const QString& suffix, const QString& format);
    // A colour's channels times 255, rounded half away from zero.
    static QRgb backgroundOf(const QColor& color);
};

}  // namespace tolvane
