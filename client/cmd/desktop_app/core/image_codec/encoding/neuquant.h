#pragma once

// The NeuQuant neural-net colour quantiser (Kohonen self-organising map over RGB): learns a
// palette of up to 256 colours from every `samplingFactor`-th pixel, then answers the nearest
// palette entry of a colour. Sampling factor 1 looks at every pixel, 10 is the usual balance.
//
//   NeuQuant quant(rgbBytes, 256, 10);   // packed R, G, B
//   const QList<QRgb> palette = quant.palette();
//   const int index = quant.nearest(r, g, b);
//   NeuQuant frameQuant(learningSample(frame, 10), 256, 10);   // a picture of any size

#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QList>
#include <QRgb>

#include <array>
#include <vector>

namespace tolvane {

class NeuQuant {
public:
    NeuQuant(const QByteArray& rgb, int colours, int samplingFactor);

    QList<QRgb> palette() const;
    int nearest(int r, int g, int b) const;

private:
    friend class NeuQuantLookup;  // answers nearest() from the same sorted network

    void learn(const QByteArray& rgb, int samplingFactor);
    int contest(int r, int g, int b);
    void alterSingle(int alpha, int i, int r, int g, int b);
    void alterNeighbours(int radius, int i, int r, int g, int b);
    void unbias();
    void buildIndex();

    struct Neuron {
        int r, g, b, index;
    };
    int size_;
    std::vector<Neuron> network_;
    std::vector<int> bias_;
    std::vector<int> freq_;
    std::vector<int> radPower_;
    std::array<int, 256> greenIndex_{};
    QList<QRgb> palette_;
};

// The opaque pixels of `image` to learn a palette from, packed R, G, B: all of them up to
// kMaxLearningSamples × `samplingFactor`, beyond that an even thinning of the whole picture, so a
// huge canvas costs no more to learn from than a picture of a few hundred thousand pixels.
constexpr qint64 kMaxLearningSamples = 1 << 16;
QByteArray learningSample(const RasterImage& image, int samplingFactor);

}  // namespace tolvane
