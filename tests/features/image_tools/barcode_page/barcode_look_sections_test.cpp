// The size and style sections both barcode pages share: each part reaches its own edit, and
// `show` puts the page's values back on every part.

#include "features/image_tools/presentation/pages/image_barcode/barcode_look_sections.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/kit_controls.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/widgets/app_switch.h"
#include "core/widgets/switch_setting_tile.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;

struct LookProbe {
    QStringList edits;
    QWidget host;
    std::unique_ptr<BarcodeLookSections> sections;

    LookProbe()
    {
        const auto log = [this](const char* part) {
            return [this, part](auto value) { edits.append(QString::fromLatin1(part) + u"="_s + QVariant(value).toString()); };
        };
        sections = std::make_unique<BarcodeLookSections>(
            u"probe"_s, BarcodeLook{.foreground = Qt::black, .background = Qt::white},
            BarcodeLookEdits{.onWidth = log("width"),
                             .onHeight = log("height"),
                             .onForeground = log("foreground"),
                             .onBackground = log("background"),
                             .onShowText = log("text")});
        auto* column = new QVBoxLayout(&host);
        column->addWidget(sections->size());
        column->addWidget(sections->style());
        host.resize(400, 900);
        host.show();
    }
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

TEST(BarcodeLookSections, EachPartReachesItsOwnEdit)
{
    LookProbe probe;
    ASSERT_EQ(probe.colours().size(), 2);
    probe.slider("width")->slider()->setValue(probe.slider("width")->slider()->maximum());
    probe.slider("height")->slider()->setValue(probe.slider("height")->slider()->minimum());
    probe.tapSwatch(probe.colours()[0], QColor(QRgb(0xFFF44336)));
    probe.tapSwatch(probe.colours()[1], QColor(QRgb(0xFFFFF9C4)));
    probe.caption()->toggle()->click();
    EXPECT_EQ(probe.edits, (QStringList{u"width=600"_s, u"height=50"_s, u"foreground=#f44336"_s, u"background=#fff9c4"_s,
                                        u"text=false"_s}));
}

TEST(BarcodeLookSections, ShowPutsTheValuesBackOnEveryPart)
{
    LookProbe probe;
    probe.sections->show({.width = 420, .height = 140, .foreground = Qt::red, .background = Qt::yellow, .showText = false});
    EXPECT_EQ(probe.slider("width")->value(), 420);
    EXPECT_EQ(probe.slider("height")->value(), 140);
    EXPECT_FALSE(probe.caption()->value());
    EXPECT_TRUE(probe.edits.isEmpty()) << probe.edits.join(u", "_s).toStdString();
}

}  // namespace
}  // namespace tolvane::test
