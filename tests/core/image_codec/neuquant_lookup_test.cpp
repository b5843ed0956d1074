// The dithering's cell lookup against NeuQuant's own nearest-entry search: the same index for
// every colour tried, ties included, whatever the palette looks like.

#include "core/image_codec/encoding/neuquant.h"
#include "core/image_codec/encoding/neuquant_lookup.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

QByteArray samplesOf(int count, const std::function<QRgb(QRandomGenerator&)>& colour)
{
    QRandomGenerator random(17);
    QByteArray rgb;
    for (int i = 0; i < count; ++i) {
        const QRgb c = colour(random);
        rgb.append(char(qRed(c)));
        rgb.append(char(qGreen(c)));
        rgb.append(char(qBlue(c)));
    }
    return rgb;
}

TEST(NeuQuantLookupTest, GivesTheIndexNearestGivesForEveryColourTried)
{
    struct Case {
        const char* name;
        int colours;
        QByteArray samples;
    };
    const Case cases[] = {
        {"256 entries learnt from noise", 256,
         samplesOf(200000, [](QRandomGenerator& r) { return qRgb(r.bounded(256), r.bounded(256), r.bounded(256)); })},
        // Four colours spread over 255 entries: many entries alike, so ties decide most answers.
        {"255 entries, mostly duplicates", 255,
         samplesOf(100000, [](QRandomGenerator& r) {
             const int v = int(r.bounded(4)) * 80;
             return qRgb(v, v, v / 2);
         })},
        {"a ramp of green against red", 256,
         samplesOf(100000, [](QRandomGenerator& r) {
             const int v = int(r.bounded(256));
             return qRgb(v, 255 - v, int(r.bounded(40)));
         })},
        {"sixteen entries", 16,
         samplesOf(3000, [](QRandomGenerator& r) { return qRgb(r.bounded(256), r.bounded(256), r.bounded(256)); })},
        {"two untrained entries", 2, QByteArray()},
    };
    for (const Case& c : cases) {
        const NeuQuant quantiser(c.samples, c.colours, 10);
        NeuQuantLookup lookup(quantiser);
        int mismatches = 0;
        // Every fifth value on each channel, both ends included: a few colours of every cell.
        for (int r = 0; r <= 255; r += 5) {
            for (int g = 0; g <= 255; g += 5) {
                for (int b = 0; b <= 255; b += 5) {
                    mismatches += lookup.nearest(r, g, b) != quantiser.nearest(r, g, b);
                }
            }
        }
        QRandomGenerator random(3);
        for (int i = 0; i < 100000; ++i) {
            const int r = int(random.bounded(256));
            const int g = int(random.bounded(256));
            const int b = int(random.bounded(256));
            mismatches += lookup.nearest(r, g, b) != quantiser.nearest(r, g, b);
        }
        EXPECT_EQ(mismatches, 0) << c.name;
    }
}

}  // namespace
}  // namespace tolvane
