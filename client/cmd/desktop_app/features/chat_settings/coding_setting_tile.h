#pragma once

// The coding switch of the chat settings' agent rows.

#include "features/chat_settings/chat_settings_rows.h"

namespace tolvane {

class CodingSettingTile : public SwitchSettingRow {
    Q_OBJECT
public:
    CodingSettingTile(bool value, std::function<void(bool)> onChange, QWidget* parent = nullptr);
};

} // namespace tolvane
