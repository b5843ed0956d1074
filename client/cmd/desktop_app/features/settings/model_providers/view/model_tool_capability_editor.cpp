/*
 * Lays out a card with a source chip above three switches, and sends each switch's change on as a
 * signal. The form answers by calling setValues, which writes the whole state into the widgets and
 * decides what is shown and enabled. The only state here is what the widgets display.
 */
#include "features/settings/model_providers/view/model_tool_capability_editor.h"

#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

ModelToolCapabilityEditor::ModelToolCapabilityEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("model_tool_capability_editor"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {14, 10, 14, 6}, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(themedLabel(t("settings.provider.model_capabilities"), styleLook(&TextTheme::titleSmall, onSurface())), 1);
    auto* chip = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.secondaryContainer, {}, 8};
    });
    auto* chipRow = rowLayout(chip, {8, 2, 8, 2});
    source_ = themedLabel(QString(), styleLook(&TextTheme::labelSmall, [](const ThemeData& th) {
        return th.colorScheme.onSecondaryContainer;
    }), MCPDebugKeys::providerField(QStringLiteral("tool_capability_source")));
    chipRow->addWidget(source_);
    header->addWidget(chip, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // Adds one switch row, starting off; a null subtitle becomes an empty string, and key becomes
    // the toggle's object name for automation.
    auto tile = [column](const char* title, const char* subtitle, const char* key, auto changed) {
        auto* row = new SwitchSettingTile(t(title), subtitle ? t(subtitle) : QString(), false, changed);
        row->toggle()->setObjectName(MCPDebugKeys::providerField(QString::fromLatin1(key)));
        column->addWidget(row);
        return row;
    };
    override_ = tile("settings.provider.manual_capability_override", "settings.provider.manual_override_probe_notice",
        "manual_tool_override", [this](bool on) { emit overrideChanged(on); });
    toolCalls_ = tile("settings.provider.supports_tool_calls", nullptr, "supports_tool_calls",
        [this](bool on) { emit toolCallsChanged(on); });
    parallel_ = tile("settings.provider.supports_parallel_tool_calls", nullptr, "supports_parallel_tool_calls",
        [this](bool on) { emit parallelChanged(on); });
    // Gives the card a defined state before the form's first call: override row hidden, both fact
    // switches off and disabled.
    setValues({});
}

// With editable false the override row disappears, while the two fact switches stay visible as a
// read-only display. With editable and overrideOn true but supportsToolCalls false, tool calls can
// be switched and parallel calls cannot.
void ModelToolCapabilityEditor::setValues(const Values& values)
{
    // The chip shows the source as given and does not derive it from overrideOn, so the form has
    // to pass a pair that agrees.
    source_->setText(tolvane::tr(providerToolCapabilitySourceKey(values.source)));
    override_->setVisible(values.editable);
    override_->setValue(values.overrideOn);
    toolCalls_->setValue(values.supportsToolCalls);
    toolCalls_->setEnabled(values.editable && values.overrideOn);
    parallel_->setValue(values.supportsParallelToolCalls);
    parallel_->setEnabled(values.editable && values.overrideOn && values.supportsToolCalls);
}

QString ModelToolCapabilityEditor::sourceText() const { return source_->text(); }

} // namespace tolvane
