#pragma once

// The decorative zig-zag of the audio information card: four equal triangle waves across the
// width between 17.5 % and 82.5 % of the height, starting at the upper turn. It does not read
// the file.

#include <QPolygonF>
#include <QWidget>

namespace tolvane {

class WaveformView : public QWidget {
    Q_OBJECT
public:
    explicit WaveformView(QWidget* parent = nullptr);

    // The 49 points of the line for an area of w × h.
    static QPolygonF wavePoints(double width, double height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
