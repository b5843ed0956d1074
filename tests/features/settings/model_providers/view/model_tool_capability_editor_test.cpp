// The tool-capability card: which switches can be changed, the rules the forms keep between the
// three values, and the override each form sends.
#include "features/settings/model_providers/view/manual_tool_capability.h"
#include "features/settings/model_providers/view/model_tool_capability_editor.h"
#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "core/widgets/input/app_switch.h"
#include "core/widgets/input/switch_setting_tile.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using CapabilitySource = ModelToolCapabilitySource;

// Looks up the switch by its object name and steps to the parent tile, which carries the hidden
// and enabled state. It gives null if no such switch exists or its parent is another kind of
// widget; the callers use the result directly, so the keys must match the editor's.
SwitchSettingTile* tileOf(QWidget* root, const char* key)
{
    auto* toggle = root->findChild<AppSwitch*>(QStringLiteral("provider_field_") + QLatin1String(key));
    return toggle ? qobject_cast<SwitchSettingTile*>(toggle->parentWidget()) : nullptr;
}

TEST(ModelToolCapabilityEditor, WhatCanBeChanged)
{
    struct Case {
        ModelToolCapabilityEditor::Values values;
        bool overrideShown, toolCallsEnabled, parallelEnabled;
    };
    // The first value decides whether the override switch is shown, and the third opens the
    // tool-call switch. The parallel switch opens only in the last row, where the third and fourth
    // are both true; in the first row the fourth is true but the third is not, so it stays closed.
    const Case cases[] = {
        {{false, CapabilitySource::verifiedProvider, false, true, true}, false, false, false},
        {{true, CapabilitySource::conservativeFallback, false, false, false}, true, false, false},
        {{true, CapabilitySource::manualOverride, true, false, false}, true, true, false},
        {{true, CapabilitySource::manualOverride, true, true, false}, true, true, true},
    };
    // One editor serves all rows, so each setValues must fully replace what the row before it
    // left.
    ModelToolCapabilityEditor editor;
    for (const Case& c : cases) {
        editor.setValues(c.values);
        // c refers to an element of cases, so the pointer difference is the row's index.
        const int row = int(&c - cases);
        // isHidden reports the tile's own setting. The editor is never shown here, so isVisible
        // would be false in every row.
        EXPECT_EQ(!tileOf(&editor, "manual_tool_override")->isHidden(), c.overrideShown) << row;
        EXPECT_EQ(tileOf(&editor, "supports_tool_calls")->isEnabled(), c.toolCallsEnabled) << row;
        EXPECT_EQ(tileOf(&editor, "supports_parallel_tool_calls")->isEnabled(), c.parallelEnabled) << row;
        EXPECT_EQ(tileOf(&editor, "supports_tool_calls")->value(), c.values.supportsToolCalls) << row;
    }
}

TEST(ModelToolCapabilityEditor, AStoredSourceOutsideTheKnownNumbersReadsUnspecified)
{
    // 9 matches no known source and is mapped to unspecified, not cast to an enum value without a
    // name.
    EXPECT_EQ(providerToolCapabilitySourceKey(modelToolCapabilitySourceFromProto(9)),
        QStringLiteral("settings.provider.validation.capability_source.unspecified"));
    ModelToolCapabilityEditor editor;
    editor.setValues({true, CapabilitySource::liveValidation, false, false, false});
    EXPECT_EQ(editor.sourceText(), QStringLiteral("settings.provider.validation.capability_source.live_validation"));
}

TEST(ManualToolCapability, SwitchingOffForgetsWhatDependsOnIt)
{
    ManualToolCapability manual;
    EXPECT_FALSE(manual.toSend());
    manual.setOn(true);
    manual.setToolCalls(true);
    manual.setParallelToolCalls(true);
    EXPECT_EQ(manual.toSend(), (ModelToolCapabilityFacts{CapabilitySource::manualOverride, true, true}));
    // Parallel calls need tool calls, so switching these off clears both.
    manual.setToolCalls(false);
    EXPECT_FALSE(manual.parallelToolCalls);
    // Sets a value again so that switching the override off has something to forget. When it
    // returns, both facts are false and not the earlier true.
    manual.setToolCalls(true);
    manual.setOn(false);
    EXPECT_FALSE(manual.toSend());
    manual.setOn(true);
    EXPECT_EQ(manual.toSend(), (ModelToolCapabilityFacts{CapabilitySource::manualOverride, false, false}));

    const auto stored = ManualToolCapability::from(ModelToolCapabilityFacts{CapabilitySource::manualOverride, true, false});
    EXPECT_TRUE(stored.on);
    EXPECT_TRUE(stored.toolCalls);
    EXPECT_FALSE(ManualToolCapability::from(std::nullopt).on);
}

} // namespace
} // namespace tolvane
