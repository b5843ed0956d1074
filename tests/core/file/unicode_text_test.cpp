/*
 * Runs decodeUnicodeText over one table of byte strings, each paired with the text it must give or
 * with an empty optional for a refusal. A single loop checks the rows, so a new case needs only a
 * new row. UTF-16 and UTF-32 input is spelled byte by byte, which keeps it the same whatever the
 * byte order of the machine.
 */
#include "core/file/utils/unicode_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// Takes ints so that NUL and values above 0x7F can be listed plainly; a QByteArray made from a
// bare char pointer would end at the first NUL.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values) {
        bytes.append(char(value));
    }
    return bytes;
}

// Each encoding by its mark, with a character outside the basic plane (U+1F600) and the mark
// itself dropped; then what each encoding may not hold, refused whole.
TEST(UnicodeText, DecodesByTheMarkAndRefusesBytesThatAreNoValidText)
{
    // Differs from an optional holding an empty string, which is what a mark alone must give.
    const std::optional<QString> refused;
    // The 2 counts UTF-32 units; the QString holds three UTF-16 units: 'a', 0xD83D, 0xDE00.
    const QString smile = QString::fromUcs4(U"a\U0001F600", 2);
    const struct {
        const char* name;
        // Literals split after the mark keep "\xBF" from taking the 'a' as a further hex digit.
        QByteArray bytes;
        std::optional<QString> text;
    } cases[] = {
        {"UTF-8 without a mark", QByteArray("a\xF0\x9F\x98\x80"), smile},
        {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF" "a\xF0\x9F\x98\x80"), smile},
        {"UTF-16 LE", bytesOf({0xFF, 0xFE, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}), smile},
        {"UTF-16 BE", bytesOf({0xFE, 0xFF, 0, 'a', 0xD8, 0x3D, 0xDE, 0x00}), smile},
        {"UTF-32 LE", bytesOf({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}), smile},
        {"UTF-32 BE", bytesOf({0, 0, 0xFE, 0xFF, 0, 0, 0, 'a', 0x00, 0x01, 0xF6, 0x00}), smile},
        {"a mark alone", bytesOf({0xFF, 0xFE}), u""_s},
        {"nothing", QByteArray(), u""_s},

        {"UTF-16 LE cut after an odd byte", bytesOf({0xFF, 0xFE, 'a', 0, 'b'}), refused},
        {"UTF-16 BE cut after an odd byte", bytesOf({0xFE, 0xFF, 0, 'a', 0}), refused},
        {"UTF-16 lone high surrogate at the end", bytesOf({0xFF, 0xFE, 'a', 0, 0x3D, 0xD8}), refused},
        {"UTF-16 high surrogate before a letter", bytesOf({0xFF, 0xFE, 0x3D, 0xD8, 'a', 0}), refused},
        {"UTF-16 lone low surrogate", bytesOf({0xFF, 0xFE, 0x00, 0xDC, 'a', 0}), refused},
        {"UTF-16 two high surrogates", bytesOf({0xFE, 0xFF, 0xD8, 0x3D, 0xD8, 0x3D, 0xDE, 0x00}), refused},
        // UTF-16 LE "<NUL>AB" reads as one UTF-32 unit 0x00420041, past U+10FFFF.
        {"UTF-16 LE starting with U+0000", bytesOf({0xFF, 0xFE, 0, 0, 'A', 0, 'B', 0}), refused},
        {"UTF-32 LE cut inside a unit", bytesOf({0xFF, 0xFE, 0, 0, 'a', 0, 0}), refused},
        {"UTF-32 surrogate", bytesOf({0xFF, 0xFE, 0, 0, 0x00, 0xD8, 0, 0}), refused},
        {"UTF-32 past U+10FFFF", bytesOf({0, 0, 0xFE, 0xFF, 0x00, 0x11, 0x00, 0x00}), refused},
        {"UTF-8 cut inside a character", QByteArray("a\xF0\x9F\x98"), refused},
        {"UTF-8 encoded surrogate", QByteArray("a\xED\xA0\x80"), refused},
        {"UTF-8 overlong", QByteArray("\xC0\xAF"), refused},
        {"Latin-1", QByteArray("caf\xE9"), refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUnicodeText(c.bytes), c.text);
    }
}

}  // namespace
}  // namespace tolvane
