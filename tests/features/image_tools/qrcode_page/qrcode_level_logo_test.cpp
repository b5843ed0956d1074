// The level and logo sections both QR pages share: a logo locks the level at H and shows its
// size, the box taps to pick or to remove, and a tap that changes nothing keeps the box.

#include "features/image_tools/presentation/pages/image_qrcode/qrcode_level_logo.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_logo_box.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// Hosts the two sections in a plain widget and records what their callbacks report. The callbacks
// capture this, so the probe has to stay where it was built. Members are destroyed in reverse
// order: sections first, then the host with its widgets, and the records last, so they outlive
// whatever writes to them.
struct LevelLogoProbe {
    QStringList levels;
    QList<double> ratios;
    int picks = 0;
    int clears = 0;
    QWidget host;
    std::unique_ptr<QrLevelLogoSections> sections;

    LevelLogoProbe()
    {
        sections = std::make_unique<QrLevelLogoSections>(QrLevelLogoSetup{.keyPrefix = u"probe"_s,
                                                                          .levelTitle = u"Level"_s,
                                                                          .logoTitle = u"Logo"_s,
                                                                          .logoSizeLabel = u"Size"_s,
                                                                          .addLogoLabel = u"Add"_s,
                                                                          .level = u"M"_s,
                                                                          .onLevel = [this](const QString& l) { levels.append(l); },
                                                                          .onLogoSize = [this](double r) { ratios.append(r); },
                                                                          .onPickLogo = [this] { ++picks; },
                                                                          .onClearLogo = [this] { ++clears; }});
        auto* column = new QVBoxLayout(&host);
        // The layout makes the host the parent of both sections, which is what lets box() and
        // part() find their widgets by searching the host.
        column->addWidget(sections->level());
        column->addWidget(sections->logo());
    }
    // Matches the start of the label, so a chip may carry more text after its letter. Gives null
    // when no chip fits.
    QPushButton* chip(const QString& text) const
    {
        for (QPushButton* chip : sections->levelTile()->chips()) {
            if (chip->text().startsWith(text)) {
                return chip;
            }
        }
        return nullptr;
    }
    QrLogoBox* box() const { return host.findChild<QrLogoBox*>(); }
    // Puts the setup's keyPrefix before the key, so "logo_size" is looked up as "probe_logo_size".
    // The result is null when either the name or the type T does not match.
    template <typename T>
    T* part(const char* key) const
    {
        return host.findChild<T*>(u"probe_"_s + QLatin1String(key));
    }
};

TEST(QrLevelLogoSections, ALogoLocksTheLevelAtHAndShowsItsSize)
{
    struct Case {
        std::optional<QString> logo;
        bool locked;
    };
    const Case cases[] = {{std::nullopt, false}, {u"/logo.png"_s, true}};
    for (const Case& c : cases) {
        LevelLogoProbe probe;
        // Q is passed in both cases; with a logo the chip checked must be H all the same.
        probe.sections->show(u"Q"_s, c.logo, 0.25);
        // isVisible is true only when the parents are shown too, so the check of the note needs
        // the host on screen.
        probe.host.show();
        const QString shown = c.locked ? u"H"_s : u"Q"_s;
        ASSERT_NE(probe.chip(shown), nullptr);
        EXPECT_TRUE(probe.chip(shown)->isChecked()) << c.locked;
        EXPECT_EQ(probe.sections->levelTile()->isEnabled(), !c.locked);
        EXPECT_EQ(probe.part<QLabel>("level_logo_note")->isVisible(), c.locked);
        // The section opens folded, so the slider is hidden only by the lock.
        EXPECT_EQ(!probe.part<SliderSettingTile>("logo_size")->isHidden(), c.locked);
        // While locked no choice reaches the page; unlocked it does.
        probe.chip(u"L"_s)->click();
        // A disabled tile disables its chips, and click() on a disabled button does nothing, so
        // the list stays empty. Unlocked, the single entry L also shows that show() did not report
        // the Q it was given.
        EXPECT_EQ(probe.levels, c.locked ? QStringList{} : QStringList{u"L"_s});
    }
}

TEST(QrLevelLogoSections, TheBoxPicksWithoutALogoAndRemovesWithOneAndIsRebuiltOnlyOnAChange)
{
    LevelLogoProbe probe;
    probe.sections->show(u"M"_s, std::nullopt, 0.2);
    QrLogoBox* empty = probe.box();
    ASSERT_NE(empty, nullptr);
    empty->tap();
    EXPECT_EQ(probe.picks, 1);
    EXPECT_EQ(probe.clears, 0);
    // Only the size differs, 0.3 after 0.2, so the same box object must remain; the pointers are
    // compared.
    probe.sections->show(u"M"_s, std::nullopt, 0.3);
    EXPECT_EQ(probe.box(), empty);

    probe.sections->show(u"M"_s, u"/logo.png"_s, 0.2);
    QrLogoBox* withLogo = nullptr;
    // The replaced box may still be a child of the host at this point, so the new one is picked
    // out as the box that is not the old one.
    for (QrLogoBox* box : probe.host.findChildren<QrLogoBox*>()) {
        if (box != empty) {
            withLogo = box;
        }
    }
    ASSERT_NE(withLogo, nullptr);
    withLogo->tap();
    EXPECT_EQ(probe.clears, 1);
    // The counts run through the whole test: the one pick is from the empty box, and the second
    // tap added none.
    EXPECT_EQ(probe.picks, 1);
}

}  // namespace
}  // namespace tolvane::test
