/*
 * Derives a captcha's answer from its id by hashing, then paints that answer as line strokes,
 * keeping no state between calls. Digest bytes pick characters from a small alphabet, and the
 * painter turns each character into a bit mask that selects strokes from a shared table. Alphabet,
 * masks and table have to agree: a character without a mask leaves its cell empty.
 */
#include "testing/fake_auth/demo_captcha.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <openssl/sha.h>

#include <array>
#include <cstdio>
#include <random>

namespace tolvane::test {

namespace {

constexpr int kWidth = 132;
constexpr int kHeight = 44;
constexpr int kDigits = 4;
constexpr char kAlphabet[] = "23456789";

// The seven segments, top, upper right, lower right, bottom, lower left, upper left, middle, as
// the ends of a stroke in a box one unit wide and two high.
struct Segment {
    QPointF from;
    QPointF to;
};
// A row's index is its bit number in segmentsOf, so the rows can't be reordered without changing
// the masks.
constexpr std::array<Segment, 7> kSegments = {{
    {{0, 0}, {1, 0}},
    {{1, 0}, {1, 1}},
    {{1, 1}, {1, 2}},
    {{0, 2}, {1, 2}},
    {{0, 1}, {0, 2}},
    {{0, 0}, {0, 1}},
    {{0, 1}, {1, 1}},
}};

// Bit n lights segment n.
int segmentsOf(char digit)
{
    // For '2', 0b1011011 sets bits 0, 1, 3, 4 and 6: top, upper right, bottom, lower left and
    // middle.
    switch (digit) {
    case '2': return 0b1011011;
    case '3': return 0b1001111;
    case '4': return 0b1100110;
    case '5': return 0b1101101;
    case '6': return 0b1111101;
    case '7': return 0b0000111;
    case '8': return 0b1111111;
    case '9': return 0b1101111;
    default: return 0;
    }
}

}  // namespace

std::string newDemoCaptchaId()
{
    std::random_device entropy;
    char id[32];
    std::snprintf(id, sizeof id, "captcha-%08x%08x", entropy(), entropy());
    return id;
}

std::string demoCaptchaAnswer(const std::string& challengeId)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(challengeId.data()), challengeId.size(), digest);
    std::string answer;
    // sizeof counts the closing NUL, hence the minus one: eight characters remain. A digest byte
    // of 29 gives 29 % 8 = 5, which is '7'.
    for (int i = 0; i < kDigits; ++i)
        answer += kAlphabet[digest[i] % (sizeof kAlphabet - 1)];
    return answer;
}

QByteArray demoCaptchaPng(const std::string& digits)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0xF1, 0xF4, 0xF9));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lines across and the slant of each digit come from the digits, so one picture is always
    // drawn the same way.
    std::mt19937 shake(static_cast<std::mt19937::result_type>(std::hash<std::string>{}(digits)));
    std::uniform_real_distribution<double> unit(0, 1);
    painter.setPen(QPen(QColor(0x9A, 0xA8, 0xC0), 1.5));
    for (int line = 0; line < 4; ++line)
        painter.drawLine(QPointF(0, unit(shake) * kHeight), QPointF(kWidth, unit(shake) * kHeight));
    // A cell is 132 / 4 = 33 wide, so a glyph starts 9.5 in, moved by at most 2 either way.
    const double cell = double(kWidth) / kDigits;
    const double glyphWidth = 14;
    const double glyphHeight = 28;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        painter.save();
        const double left = cell * double(i) + (cell - glyphWidth) / 2 + (unit(shake) - 0.5) * 4;
        const double top = (kHeight - glyphHeight) / 2 + (unit(shake) - 0.5) * 6;
        painter.translate(left, top);
        // The negative factor moves lower points left, by 1.4 to 4.2 pixels at the glyph's foot,
        // so digits lean right.
        painter.shear(-0.15 + unit(shake) * 0.1, 0);
        painter.setPen(QPen(QColor(0x1F, 0x2A, 0x44), 3.5, Qt::SolidLine, Qt::RoundCap));
        const int lit = segmentsOf(digits[i]);
        for (std::size_t s = 0; s < kSegments.size(); ++s) {
            if (lit & (1 << s)) {
                const Segment& segment = kSegments[s];
                painter.drawLine(QPointF(segment.from.x() * glyphWidth, segment.from.y() * glyphHeight / 2),
                    QPointF(segment.to.x() * glyphWidth, segment.to.y() * glyphHeight / 2));
            }
        }
        // Without this the shift and slant of one digit would add up with the next one's.
        painter.restore();
    }
    painter.end();
    QByteArray png;
    QBuffer sink(&png);
    sink.open(QIODevice::WriteOnly);
    image.save(&sink, "PNG");
    return png;
}

}  // namespace tolvane::test
