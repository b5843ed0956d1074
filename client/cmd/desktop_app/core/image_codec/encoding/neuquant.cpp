/*
 * Trains a row of neurons on sampled pixels until their colours stand for the picture, then serves
 * them as a palette. The constructor works in a fixed order: a grey ramp, learn, unbias back to 8
 * bits, the palette copy, then buildIndex, which sorts the network for nearest. For each sample,
 * contest picks the neuron that alterSingle and alterNeighbours pull towards it. learningSample
 * thins a large picture beforehand.
 */
#include "core/image_codec/encoding/neuquant.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace tolvane {

namespace {

constexpr int kPrime1 = 499;
constexpr int kPrime2 = 491;
constexpr int kPrime3 = 487;
constexpr int kPrime4 = 503;
constexpr int kMinPictureBytes = 3 * kPrime4;
constexpr int kCycles = 100;
// Colours are held times 16 while learning, so that small moves are not lost to integer division.
constexpr int kNetBiasShift = 4;
constexpr int kIntBiasShift = 16;
constexpr int kIntBias = 1 << kIntBiasShift;
constexpr int kGammaShift = 10;
constexpr int kBetaShift = 10;
constexpr int kBeta = kIntBias >> kBetaShift;
constexpr int kBetaGamma = kIntBias << (kGammaShift - kBetaShift);
constexpr int kRadiusBiasShift = 6;
constexpr int kRadiusBias = 1 << kRadiusBiasShift;
constexpr int kRadiusDec = 30;
constexpr int kAlphaBiasShift = 10;
constexpr int kInitAlpha = 1 << kAlphaBiasShift;
constexpr int kRadBiasShift = 8;
constexpr int kRadBias = 1 << kRadBiasShift;
constexpr int kAlphaRadBiasShift = kAlphaBiasShift + kRadBiasShift;
constexpr int kAlphaRadBias = 1 << kAlphaRadBiasShift;

}  // namespace

NeuQuant::NeuQuant(const QByteArray& rgb, int colours, int samplingFactor)
    : size_(std::clamp(colours, 2, 256)),
      network_(size_),
      bias_(size_, 0),
      freq_(size_, kIntBias / size_),
      radPower_(size_ >> 3, 0)
{
    for (int i = 0; i < size_; ++i) {
        const int v = (i << (kNetBiasShift + 8)) / size_;
        network_[i] = {v, v, v, i};
    }
    // Without pixels the grey ramp itself becomes the palette.
    if (!rgb.isEmpty()) {
        learn(rgb, std::max(1, samplingFactor));
    }
    unbias();
    // Copied before buildIndex reorders the network; each neuron's index still names its entry
    // here.
    palette_.reserve(size_);
    for (const Neuron& n : network_) {
        palette_.append(qRgb(n.r, n.g, n.b));
    }
    buildIndex();
}

QList<QRgb> NeuQuant::palette() const
{
    return palette_;
}

// Returns the neuron nearest after bias, but charges the win to the one truly nearest. Each win
// lowers that neuron's bias by 65536, which adds 65536 >> 12 = 16 to its biased distance, one
// 8-bit level, so frequent winners give way to neglected neurons.
int NeuQuant::contest(int r, int g, int b)
{
    int bestDistance = 0x7fffffff;
    int bestBiasDistance = bestDistance;
    int bestPosition = -1;
    int bestBiasPosition = -1;
    for (int i = 0; i < size_; ++i) {
        const Neuron& n = network_[i];
        const int distance = std::abs(n.r - r) + std::abs(n.g - g) + std::abs(n.b - b);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestPosition = i;
        }
        const int biasDistance = distance - (bias_[i] >> (kIntBiasShift - kNetBiasShift));
        if (biasDistance < bestBiasDistance) {
            bestBiasDistance = biasDistance;
            bestBiasPosition = i;
        }
        // Only a freq_ of 1024 or more decays, as the shift drops anything smaller.
        const int betaFreq = freq_[i] >> kBetaShift;
        freq_[i] -= betaFreq;
        bias_[i] += betaFreq << kGammaShift;
    }
    freq_[bestPosition] += kBeta;
    bias_[bestPosition] -= kBetaGamma;
    return bestBiasPosition;
}

// Moves the neuron alpha / 1024 of the way to the sample; the first alpha, 1024, puts it right on
// it.
void NeuQuant::alterSingle(int alpha, int i, int r, int g, int b)
{
    Neuron& n = network_[i];
    n.r -= alpha * (n.r - r) / kInitAlpha;
    n.g -= alpha * (n.g - g) / kInitAlpha;
    n.b -= alpha * (n.b - b) / kInitAlpha;
}

// Both bounds are exclusive, so at most radius - 1 neurons move on each side and m stays inside
// the filled part of radPower_. The products fit an int: at most 2^18 × 4080, about 1.07 billion.
void NeuQuant::alterNeighbours(int radius, int i, int r, int g, int b)
{
    const int lo = std::max(i - radius, -1);
    const int hi = std::min(i + radius, size_);
    int j = i + 1;
    int k = i - 1;
    int m = 1;
    while (j < hi || k > lo) {
        const int a = radPower_[m++];
        if (j < hi) {
            Neuron& n = network_[j++];
            n.r -= a * (n.r - r) / kAlphaRadBias;
            n.g -= a * (n.g - g) / kAlphaRadBias;
            n.b -= a * (n.b - b) / kAlphaRadBias;
        }
        if (k > lo) {
            Neuron& n = network_[k--];
            n.r -= a * (n.r - r) / kAlphaRadBias;
            n.g -= a * (n.g - g) / kAlphaRadBias;
            n.b -= a * (n.b - b) / kAlphaRadBias;
        }
    }
}

void NeuQuant::learn(const QByteArray& rgb, int samplingFactor)
{
    // Drops a trailing partial pixel; with fewer than three bytes no sample is taken.
    const qint64 length = rgb.size() / 3 * 3;
    if (length < kMinPictureBytes) {
        samplingFactor = 1;
    }
    const int alphaDecay = 30 + (samplingFactor - 1) / 3;
    const qint64 samplePixels = length / (3 * samplingFactor);
    // The rate and radius shrink about a hundred times over the run; at least 1, since delta is a
    // divisor below.
    qint64 delta = samplePixels / kCycles;
    if (delta == 0) {
        delta = 1;
    }
    int alpha = kInitAlpha;
    int radius = (size_ >> 3) * kRadiusBias;
    int rad = radius >> kRadiusBiasShift;
    if (rad <= 1) {
        rad = 0;
    }
    // Weights fall off with the square of the distance: for r = 32 and i = 16, 768 × 256 / 1024 =
    // 192, three quarters of alpha's pull. alpha is captured by reference, so each refill uses the
    // decayed rate.
    const auto fillRadPower = [this, &alpha](int r) {
        for (int i = 0; i < r; ++i) {
            radPower_[i] = alpha * (((r * r - i * i) * kRadBias) / (r * r));
        }
    };
    fillRadPower(rad);

    // A prime stride that does not divide the length reaches every pixel before repeating one,
    // scattered over the picture. 3000 bytes leave 6 modulo 499, so the pixels visited are 0, 499,
    // 998, 497 and so on.
    qint64 step;
    if (length < kMinPictureBytes) {
        step = 3;
    } else if (length % kPrime1 != 0) {
        step = 3 * kPrime1;
    } else if (length % kPrime2 != 0) {
        step = 3 * kPrime2;
    } else if (length % kPrime3 != 0) {
        step = 3 * kPrime3;
    } else {
        step = 3 * kPrime4;
    }

    const auto* bytes = reinterpret_cast<const uchar*>(rgb.constData());
    qint64 position = 0;
    for (qint64 i = 0; i < samplePixels;) {
        const int r = bytes[position] << kNetBiasShift;
        const int g = bytes[position + 1] << kNetBiasShift;
        const int b = bytes[position + 2] << kNetBiasShift;
        const int winner = contest(r, g, b);
        alterSingle(alpha, winner, r, g, b);
        if (rad != 0) {
            alterNeighbours(rad, winner, r, g, b);
        }
        position += step;
        while (position >= length) {
            position -= length;
        }
        ++i;
        if (i % delta == 0) {
            alpha -= alpha / alphaDecay;
            radius -= radius / kRadiusDec;
            rad = radius >> kRadiusBiasShift;
            // A radius of 1 reaches no neighbour, so it counts as none.
            if (rad <= 1) {
                rad = 0;
            }
            fillRadPower(rad);
        }
    }
}

void NeuQuant::unbias()
{
    for (int i = 0; i < size_; ++i) {
        Neuron& n = network_[i];
        // Adds half a step before the shift, so 2040 becomes 2048 >> 4 = 128.
        const auto scaled = [](int v) { return std::clamp((v + (1 << (kNetBiasShift - 1))) >> kNetBiasShift, 0, 255); };
        n.r = scaled(n.r);
        n.g = scaled(n.g);
        n.b = scaled(n.b);
        n.index = i;
    }
}

// Sorts the network by green and records where each green value starts, for nearest().
void NeuQuant::buildIndex()
{
    // A green in use maps to the middle of its run, an unused one to the first neuron above it.
    // Sorted greens 10, 10, 10, 20 give greenIndex_[10] = 1 and greenIndex_[11] to greenIndex_[20]
    // = 3.
    int previous = 0;
    int start = 0;
    const int last = size_ - 1;
    for (int i = 0; i < size_; ++i) {
        int smallest = i;
        for (int j = i + 1; j < size_; ++j) {
            if (network_[j].g < network_[smallest].g) {
                smallest = j;
            }
        }
        if (smallest != i) {
            std::swap(network_[i], network_[smallest]);
        }
        const int value = network_[i].g;
        if (value != previous) {
            greenIndex_[previous] = (start + i) >> 1;
            for (int j = previous + 1; j < value; ++j) {
                greenIndex_[j] = i;
            }
            previous = value;
            start = i;
        }
    }
    greenIndex_[previous] = (start + last) >> 1;
    // Greens above the greatest one start from the last neuron.
    for (int j = previous + 1; j < 256; ++j) {
        greenIndex_[j] = last;
    }
}

int NeuQuant::nearest(int r, int g, int b) const
{
    int best = 0;
    // Above the greatest possible distance, 3 × 255 = 765, so the first neuron weighed is taken.
    int bestDistance = 1000;
    // The network is sorted by green, so the search walks outward from g both ways. A neuron whose
    // green gap is still under the best distance is weighed here, red then blue, for both directions.
    const auto consider = [&](const Neuron& n, int greenDistance) {
        int distance = std::abs(greenDistance) + std::abs(n.r - r);
        if (distance < bestDistance) {
            distance += std::abs(n.b - b);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = n.index;
            }
        }
    };
    int i = greenIndex_[std::clamp(g, 0, 255)];
    int j = i - 1;
    // Right goes before left and only a strictly smaller distance wins. NeuQuantLookup::nearest
    // reproduces this tie order, so the two must change together.
    while (i < size_ || j >= 0) {
        if (i < size_) {
            const Neuron& n = network_[i];
            const int distance = n.g - g;
            // Greens only grow from here, so no later neuron on this side can be nearer.
            if (distance >= bestDistance) {
                i = size_;
            } else {
                ++i;
                consider(n, distance);
            }
        }
        if (j >= 0) {
            const Neuron& n = network_[j];
            const int distance = g - n.g;
            if (distance >= bestDistance) {
                j = -1;
            } else {
                --j;
                consider(n, distance);
            }
        }
    }
    return best;
}

QByteArray learningSample(const RasterImage& image, int samplingFactor)
{
    const qint64 most = kMaxLearningSamples * std::max(1, samplingFactor);
    const qint64 width = image.width();
    const qint64 pixels = width * image.height();
    // Rounded up to stay within the limit: 4000 × 3000 pixels at factor 1 give 184, which the loop
    // below raises to 187, the first value coprime to 4000.
    qint64 stride = std::max<qint64>(1, (pixels + most - 1) / most);
    // A stride sharing a factor with the width would visit the same few columns on every row.
    while (stride > 1 && std::gcd(stride, width) != 1) {
        ++stride;
    }
    QByteArray rgb;
    rgb.reserve(qsizetype(std::min(pixels, most) * 3));
    for (qint64 at = 0; at < pixels; at += stride) {
        // Pixels take four bytes even when the picture has three channels.
        const uchar* pixel = image.pixels.constScanLine(int(at / width)) + 4 * (at % width);
        if (image.channels == 4 && pixel[3] < 128) {
            continue;  // transparent pixels do not shape the palette
        }
        rgb.append(reinterpret_cast<const char*>(pixel), 3);
    }
    return rgb;
}

}  // namespace tolvane
