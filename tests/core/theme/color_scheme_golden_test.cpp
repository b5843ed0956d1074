// Golden values of the tonal-spot scheme and the HCT space, computed once with the reference
// implementation of the published colour mathematics; only the numbers are kept here.
#include "core/theme/color/hct.h"
#include "core/theme/color_scheme.h"

#include <gtest/gtest.h>

#include <QString>

namespace tolvane {
namespace {

// Expected colours of one role as 0xAARRGGBB values. `role` is the key that joins a row to
// `colorSchemeRoles()`, so it must be spelled exactly as there.
struct RoleGolden {
    const char* role;
    QRgb light;
    QRgb dark;
};

// Seed 0xFF3B82F6, standard contrast.
const RoleGolden seedGoldens[] = {
    {"error", 0xFFBA1A1A, 0xFFFFB4AB},
    {"errorContainer", 0xFFFFDAD6, 0xFF93000A},
    {"inverseOnSurface", 0xFFF0F0F7, 0xFF2F3036},
    {"inversePrimary", 0xFFADC6FF, 0xFF445E91},
    {"inverseSurface", 0xFF2F3036, 0xFFE2E2E9},
    {"onError", 0xFFFFFFFF, 0xFF690005},
    {"onErrorContainer", 0xFF93000A, 0xFFFFDAD6},
    {"onPrimary", 0xFFFFFFFF, 0xFF112F60},
    {"onPrimaryContainer", 0xFF2B4678, 0xFFD8E2FF},
    {"onPrimaryFixed", 0xFF001A42, 0xFF001A42},
    {"onPrimaryFixedVariant", 0xFF2B4678, 0xFF2B4678},
    {"onSecondary", 0xFFFFFFFF, 0xFF293041},
    {"onSecondaryContainer", 0xFF3F4759, 0xFFDBE2F9},
    {"onSecondaryFixed", 0xFF141B2C, 0xFF141B2C},
    {"onSecondaryFixedVariant", 0xFF3F4759, 0xFF3F4759},
    {"onSurface", 0xFF1A1B20, 0xFFE2E2E9},
    {"onSurfaceVariant", 0xFF44474F, 0xFFC4C6D0},
    {"onTertiary", 0xFFFFFFFF, 0xFF402843},
    {"onTertiaryContainer", 0xFF583E5B, 0xFFFCD7FB},
    {"onTertiaryFixed", 0xFF29132D, 0xFF29132D},
    {"onTertiaryFixedVariant", 0xFF583E5B, 0xFF583E5B},
    {"outline", 0xFF75777F, 0xFF8E9099},
    {"outlineVariant", 0xFFC4C6D0, 0xFF44474F},
    {"primary", 0xFF445E91, 0xFFADC6FF},
    {"primaryContainer", 0xFFD8E2FF, 0xFF2B4678},
    {"primaryFixed", 0xFFD8E2FF, 0xFFD8E2FF},
    {"primaryFixedDim", 0xFFADC6FF, 0xFFADC6FF},
    {"scrim", 0xFF000000, 0xFF000000},
    {"secondary", 0xFF575E71, 0xFFBFC6DC},
    {"secondaryContainer", 0xFFDBE2F9, 0xFF3F4759},
    {"secondaryFixed", 0xFFDBE2F9, 0xFFDBE2F9},
    {"secondaryFixedDim", 0xFFBFC6DC, 0xFFBFC6DC},
    {"shadow", 0xFF000000, 0xFF000000},
    {"surface", 0xFFF9F9FF, 0xFF111318},
    {"surfaceBright", 0xFFF9F9FF, 0xFF37393E},
    {"surfaceContainer", 0xFFEEEDF4, 0xFF1E1F25},
    {"surfaceContainerHigh", 0xFFE8E7EF, 0xFF282A2F},
    {"surfaceContainerHighest", 0xFFE2E2E9, 0xFF33353A},
    {"surfaceContainerLow", 0xFFF3F3FA, 0xFF1A1B20},
    {"surfaceContainerLowest", 0xFFFFFFFF, 0xFF0C0E13},
    {"surfaceDim", 0xFFD9D9E0, 0xFF111318},
    {"surfaceTint", 0xFF445E91, 0xFFADC6FF},
    {"tertiary", 0xFF715573, 0xFFDEBCDF},
    {"tertiaryContainer", 0xFFFCD7FB, 0xFF583E5B},
    {"tertiaryFixed", 0xFFFCD7FB, 0xFFFCD7FB},
    {"tertiaryFixedDim", 0xFFDEBCDF, 0xFFDEBCDF},
};

TEST(ColorSchemeFromSeed, MatchesGoldensInLightAndDark)
{
    // Must use the seed the table was computed from; no contrast is passed, so the default has to
    // be the standard one.
    const auto light = ColorScheme::fromSeed(0xFF3B82F6, Brightness::light);
    const auto dark = ColorScheme::fromSeed(0xFF3B82F6, Brightness::dark);
    // Counts the matched rows. A golden whose name fits no role would otherwise be skipped without
    // a failure.
    int checked = 0;
    for (const auto& golden : seedGoldens) {
        // Looks the role up by name, so the order of the two tables does not matter.
        for (const auto& role : colorSchemeRoles()) {
            if (QString::fromLatin1(role.name) != QString::fromLatin1(golden.role)) {
                continue;
            }
            ++checked;
            // `role.member` is a pointer to member, so one loop reads the same role from both
            // schemes. Some roles trade places between them: inversePrimary in light is
            // 0xFFADC6FF, the value of primary in dark. The fixed roles, such as primaryFixed with
            // 0xFFD8E2FF, are the same in both.
            EXPECT_EQ((light.*role.member).rgba(), golden.light) << golden.role << " light";
            EXPECT_EQ((dark.*role.member).rgba(), golden.dark) << golden.role << " dark";
        }
    }
    // Equality also catches a name that occurs twice among the roles, which would raise the count
    // above the number of rows.
    EXPECT_EQ(checked, int(std::size(seedGoldens)));
}

TEST(Hct, FromArgbMatchesGoldens)
{
    struct Case {
        QRgb argb;
        double hue, chroma, tone;
    };
    // A mid-tone seed colour, the three pure primaries and two further blues. The primaries lie at
    // corners of the sRGB cube, where chroma is high: about 113 for red and 108 for green.
    const Case cases[] = {
        {0xFF3B82F6, 266.3361244565773, 64.15750643836273, 55.63327555592218},
        {0xFFFF0000, 27.408225137158738, 113.35788739379785, 53.23288178584245},
        {0xFF00FF00, 142.13989350764564, 108.41006052028888, 87.73703347354422},
        {0xFF0000FF, 282.78817956187277, 87.23069368032539, 32.302586667249486},
        {0xFF7C8CFF, 280.0016982970389, 59.59846990337567, 61.87898654201943},
        {0xFF123456, 255.34728319100589, 29.90866999606457, 21.04306195157679},
    };
    for (const auto& c : cases) {
        const auto hct = color::Hct::fromArgb(c.argb);
        // The tolerance leaves room for rounding in floating point, yet a changed constant or
        // formula would show. `std::hex` prints the failing colour in the form used in the table.
        EXPECT_NEAR(hct.hue(), c.hue, 1e-6) << std::hex << c.argb;
        EXPECT_NEAR(hct.chroma(), c.chroma, 1e-6) << std::hex << c.argb;
        EXPECT_NEAR(hct.tone(), c.tone, 1e-6) << std::hex << c.argb;
    }
    // Black and white fix the ends of the tone scale at 0 and 100. Hue and chroma are left out,
    // because a colourless input has no meaningful hue.
    EXPECT_NEAR(color::Hct::fromArgb(0xFF000000).tone(), 0, 1e-9);
    EXPECT_NEAR(color::Hct::fromArgb(0xFFFFFFFF).tone(), 100, 1e-9);
}

TEST(Hct, SolverMatchesGoldensInAndOutOfGamut)
{
    // Here the direction is reversed: hue, chroma and tone go in, and a displayable colour comes
    // out.
    struct Case {
        double hue, chroma, tone;
        QRgb expected;
    };
    // With chroma 36 the colours fit into sRGB. Chroma 120, 150 and 200 ask for more than it can
    // show, so the solver lowers chroma and keeps hue and tone. The result then lies on the edge
    // of the gamut: {120, 200, 90} ends with blue at 00. Chroma 0 gives equal channels, 0xFF777777
    // at tone 50, whatever the hue.
    const Case cases[] = {
        {282.7, 36, 40, 0xFF555992}, {282.7, 36, 80, 0xFFBEC2FF}, {27, 120, 50, 0xFFEF0005},
        {120, 200, 90, 0xFFD1F100},  {200, 60, 5, 0xFF001415},    {0, 0, 50, 0xFF777777},
        {300, 150, 30, 0xFF5600CA},
    };
    for (const auto& c : cases) {
        // Compared exactly, since the result is already rounded to 8 bits per channel; a
        // difference of one step in one channel fails.
        EXPECT_EQ(color::Hct::from(c.hue, c.chroma, c.tone).toArgb(), c.expected)
            << c.hue << " " << c.chroma << " " << c.tone;
    }
}

}  // namespace
}  // namespace tolvane
