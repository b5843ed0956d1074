#include "features/chat_settings/coding_setting_tile.h"

#include "core/i18n/tr.h"

namespace tolvane {

// Both texts come from the tables only; there is no built-in wording for them.
CodingSettingTile::CodingSettingTile(bool value, std::function<void(bool)> onChange, QWidget* parent)
    : SwitchSettingRow(tolvane::tr(QStringLiteral("llm.settings.coding_enabled")), tolvane::tr(QStringLiteral("llm.settings.coding_desc")),
          value, std::move(onChange), QStringLiteral("llm_coding_enabled"), parent)
{
}

} // namespace tolvane
