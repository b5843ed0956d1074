#pragma once

// The information block of a video page: six chips (duration, resolution, size, format, codec,
// frame rate), always all six; an unknown value leaves its label alone.

#include <QString>
#include <QWidget>

namespace tolvane {

struct VideoMetadata;

class VideoInfoPanel : public QWidget {
    Q_OBJECT
public:
    struct Values {
        QString duration;
        QString resolution;
        QString size;
        QString format;
        QString codec;
        QString fps;
    };

    explicit VideoInfoPanel(Values values, QWidget* parent = nullptr);

    // The chips of a metadata record; `duration` may be given in another form by the page.
    static Values valuesOf(const VideoMetadata& metadata);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
