#pragma once

// The batch lists of the debug tab: a header with an add button and one card per item, numbered
// from #1, with its text, its language (and speaker) pickers and its instruction. The last item
// cannot be removed. The editors keep nothing: they read and write the owner's records and
// call back for add, remove and every change.

#include "features/plugin_settings/tts/tts_debug_records.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace tolvane {

struct BatchEditorCallbacks {
    std::function<void()> onAdd;
    std::function<void(int position)> onRemove;
    std::function<void()> onChanged;
};

class CustomVoiceBatchEditor : public QWidget {
    Q_OBJECT
public:
    CustomVoiceBatchEditor(std::vector<CustomVoiceBatchItemData>& items,
        const std::vector<brivanta::client::plugins::tts::VoiceInfo>& voices,
        const std::vector<brivanta::client::plugins::tts::TTSLanguageInfo>& languages, BatchEditorCallbacks callbacks,
        QWidget* parent = nullptr);
};

class VoiceDesignBatchEditor : public QWidget {
    Q_OBJECT
public:
    VoiceDesignBatchEditor(std::vector<VoiceDesignBatchItemData>& items,
        const std::vector<brivanta::client::plugins::tts::TTSLanguageInfo>& languages, BatchEditorCallbacks callbacks,
        QWidget* parent = nullptr);
};

} // namespace tolvane
