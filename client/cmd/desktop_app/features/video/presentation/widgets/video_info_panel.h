#pragma once

// The information block of a video page: six chips (duration, resolution, size, format, codec,
// frame rate), always all six; an unknown value leaves its label alone.

#include <QString>
#include <QList>
#include <QWidget>

namespace tolvane {

class ElidedLabel;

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
        bool operator==(const Values&) const = default;
    };

    explicit VideoInfoPanel(Values values, QWidget* parent = nullptr);

    // Another video's values, shown in place.
    void setValues(const Values& values);

    // The chips of a metadata record; `duration` may be given in another form by the page.
    static Values valuesOf(const VideoMetadata& metadata);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Chip {
        const char* key;
        const char* fallback;
        ElidedLabel* text;
    };
    QList<Chip> chips_;  // in the order of Values
};

}  // namespace tolvane
