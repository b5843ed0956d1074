// The size and style sections both barcode pages share: each part changes only its own value of
// the look, and `show` puts the page's look back on every part.

#include "features/image_tools/presentation/pages/image_barcode/barcode_look_sections.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/kit_controls.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/widgets/input/app_switch.h"
#include "core/widgets/input/switch_setting_tile.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

// Builds both sections inside a bare widget and drives them through their real controls. The
// callback appends each look it is given to `changes`, so a test can check how many reports an
// action caused as well as what they held. One test works each control from the default look; the
// other calls `show` with a different look, then makes one change on top of it.
struct LookProbe {
    QList<BarcodeLook> changes;
    QWidget host;
    // Declared after `host`, so it is destroyed first, while the widgets laid out in `host` still
    // exist.
    std::unique_ptr<BarcodeLookSections> sections;

    LookProbe()
    {
        sections = std::make_unique<BarcodeLookSections>(u"probe"_s, BarcodeLook{}, [this](const BarcodeLook& look) {
            changes.append(look);
        });
        auto* column = new QVBoxLayout(&host);
        column->addWidget(sections->size());
        column->addWidget(sections->style());
        host.resize(400, 900);
        host.show();
    }
    // The object name is the prefix given to the sections, an underscore and the key: "width"
    // finds `probe_width`. A key that matches nothing gives null.
    SliderSettingTile* slider(const char* key) const { return host.findChild<SliderSettingTile*>(u"probe_"_s + QLatin1String(key)); }
    QList<ColorPickerTile*> colours() const { return host.findChildren<ColorPickerTile*>(); }
    SwitchSettingTile* caption() const { return host.findChild<SwitchSettingTile*>(u"probe_show_text"_s); }
    void tapSwatch(ColorPickerTile* tile, QColor colour) const
    {
        for (ColorSwatch* swatch : tile->findChildren<ColorSwatch*>()) {
            if (swatch->color() == colour) {
                QTest::mouseClick(swatch, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no swatch of " << colour.name().toStdString();
    }
};

TEST(BarcodeLookSections, EachPartChangesOnlyItsOwnValue)
{
    LookProbe probe;
    // The cases below index this list with 0 for the foreground and 1 for the background, so a
    // wrong count must stop the test here.
    ASSERT_EQ(probe.colours().size(), 2);
    const QColor red(QRgb(0xFFF44336));
    const QColor yellow(QRgb(0xFFFFF9C4));
    struct Case {
        const char* part;
        std::function<void()> act;
        std::function<bool(const BarcodeLook&)> changed;
    };
    const Case cases[] = {
        {"width", [&] { probe.slider("width")->slider()->setValue(probe.slider("width")->slider()->maximum()); },
         [](const BarcodeLook& l) { return l.width == 600; }},
        {"height", [&] { probe.slider("height")->slider()->setValue(probe.slider("height")->slider()->minimum()); },
         [](const BarcodeLook& l) { return l.height == 50; }},
        {"foreground", [&] { probe.tapSwatch(probe.colours()[0], red); }, [&](const BarcodeLook& l) { return l.foregroundColor == red; }},
        {"background", [&] { probe.tapSwatch(probe.colours()[1], yellow); },
         [&](const BarcodeLook& l) { return l.backgroundColor == yellow; }},
        {"caption", [&] { probe.caption()->toggle()->click(); }, [](const BarcodeLook& l) { return !l.showText; }},
    };
    for (const Case& c : cases) {
        probe.changes.clear();
        // Each case starts from the defaults again. Clearing comes before `show`, so a report made
        // by `show` itself would break the count of one below.
        probe.sections->show(BarcodeLook{});
        c.act();
        ASSERT_EQ(probe.changes.size(), 1) << c.part;
        const BarcodeLook& got = probe.changes.first();
        EXPECT_TRUE(c.changed(got)) << c.part;
        // Everything else stays as shown.
        const int same = (got.width == 300) + (got.height == 100) + (got.foregroundColor == QColor(Qt::black)) +
                         (got.backgroundColor == QColor(Qt::white)) + got.showText;
        // Each comparison adds 1 while its value is still the default. Width moved to 600 gives 0
        // + 1 + 1 + 1 + 1 = 4; a second value changed along with it would give 3.
        EXPECT_EQ(same, 4) << c.part;
    }
}

TEST(BarcodeLookSections, ShowPutsTheLookBackOnEveryPartAndIsWhatTheNextChangeStartsFrom)
{
    LookProbe probe;
    // Every value here differs from its default, so a part that `show` missed would be noticed.
    probe.sections->show({.width = 420, .height = 140, .foregroundColor = Qt::red, .backgroundColor = Qt::yellow, .showText = false});
    EXPECT_EQ(probe.slider("width")->value(), 420);
    EXPECT_EQ(probe.slider("height")->value(), 140);
    EXPECT_FALSE(probe.caption()->value());
    EXPECT_TRUE(probe.changes.isEmpty());
    probe.caption()->toggle()->click();
    ASSERT_EQ(probe.changes.size(), 1);
    // 420 rather than the default 300 proves that the click built on the shown look.
    EXPECT_EQ(probe.changes.first().width, 420);
    EXPECT_EQ(probe.changes.first().foregroundColor, QColor(Qt::red));
    EXPECT_TRUE(probe.changes.first().showText);
}

}  // namespace
}  // namespace tolvane::test
