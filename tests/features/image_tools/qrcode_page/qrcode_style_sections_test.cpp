// The style sections both QR pages share: each part changes only its own value of the style, a
// logo locks the level at H and shows its size, the box taps to pick or to remove, and a `show`
// that changes no logo keeps the box.

#include "features/image_tools/presentation/pages/image_qrcode/qrcode_logo_box.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_style_sections.h"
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

struct StyleProbe {
    QList<QrStyle> changes;
    int picks = 0;
    QWidget host;
    std::unique_ptr<QrStyleSections> sections;

    StyleProbe()
    {
        sections = std::make_unique<QrStyleSections>(QrStyleSetup{.keyPrefix = u"probe"_s,
                                                                  .logoTitle = u"Logo"_s,
                                                                  .logoSizeLabel = u"Size"_s,
                                                                  .onChanged = [this](const QrStyle& s) { changes.append(s); },
                                                                  .onPickLogo = [this] { ++picks; }});
        auto* column = new QVBoxLayout(&host);
        column->addWidget(sections->colours());
        column->addWidget(sections->level());
        column->addWidget(sections->logo());
    }
    QPushButton* chip(const QString& text) const
    {
        for (QPushButton* chip : sections->levelTile()->chips()) {
            if (chip->text().startsWith(text)) {
                return chip;
            }
        }
        return nullptr;
    }
    QrLogoBox* box() const
    {
        // A replaced box is retired, not yet deleted: the one in the layout is the last made.
        const QList<QrLogoBox*> boxes = host.findChildren<QrLogoBox*>();
        return boxes.isEmpty() ? nullptr : boxes.last();
    }
    template <typename T>
    T* part(const char* key) const
    {
        return host.findChild<T*>(u"probe_"_s + QLatin1String(key));
    }
};

TEST(QrStyleSections, ALogoLocksTheLevelAtHAndShowsItsSize)
{
    struct Case {
        std::optional<QString> logo;
        bool locked;
    };
    const Case cases[] = {{std::nullopt, false}, {u"/logo.png"_s, true}};
    for (const Case& c : cases) {
        StyleProbe probe;
        probe.sections->show({.errorCorrectionLevel = u"Q"_s, .logoPath = c.logo, .logoSizeRatio = 0.25});
        probe.host.show();
        const QString shown = c.locked ? u"H"_s : u"Q"_s;
        ASSERT_NE(probe.chip(shown), nullptr);
        EXPECT_TRUE(probe.chip(shown)->isChecked()) << c.locked;
        EXPECT_EQ(probe.sections->levelTile()->isEnabled(), !c.locked);
        EXPECT_EQ(probe.part<QLabel>("level_logo_note")->isVisible(), c.locked);
        // The section opens folded, so the slider is hidden only by the lock.
        EXPECT_EQ(!probe.part<SliderSettingTile>("logo_size")->isHidden(), c.locked);
        // While locked no choice reaches the page; unlocked it changes the level alone.
        probe.chip(u"L"_s)->click();
        ASSERT_EQ(probe.changes.size(), c.locked ? 0 : 1);
        if (!c.locked) {
            EXPECT_EQ(probe.changes.first().errorCorrectionLevel, u"L"_s);
            EXPECT_EQ(probe.changes.first().logoSizeRatio, 0.25);
        }
    }
}

TEST(QrStyleSections, TheBoxPicksWithoutALogoAndRemovesWithOneAndShowsEitherInPlace)
{
    StyleProbe probe;
    probe.sections->show({});
    QrLogoBox* empty = probe.box();
    ASSERT_NE(empty, nullptr);
    empty->tap();
    EXPECT_EQ(probe.picks, 1);
    EXPECT_TRUE(probe.changes.isEmpty());
    probe.sections->show({.logoSizeRatio = 0.3});
    EXPECT_EQ(probe.box(), empty);

    probe.sections->show({.errorCorrectionLevel = u"Q"_s, .logoPath = u"/logo.png"_s});
    ASSERT_EQ(probe.box(), empty) << "the box shows the logo in place";
    EXPECT_EQ(empty->height(), 120);
    probe.box()->tap();
    ASSERT_EQ(probe.changes.size(), 1);
    EXPECT_EQ(probe.changes.first().logoPath, std::nullopt);
    EXPECT_EQ(probe.changes.first().errorCorrectionLevel, u"Q"_s);
    EXPECT_EQ(probe.picks, 1);
}

}  // namespace
}  // namespace tolvane::test
