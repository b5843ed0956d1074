#pragma once

#include "features/translation/state/translation_providers/text_translation_state.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// The text tab's history, newest first: a header with the count and "清除", and one dense row per
// record (source, translation, languages, duration, copy). Empty: an icon and "暂无翻译历史".
class TranslationHistoryPanel : public QWidget {
    Q_OBJECT
public:
    TranslationHistoryPanel(ProviderContainer& scope, std::function<void()> onClear, QWidget* parent = nullptr);
    void setRecords(const QList<TranslationRecord>& records);

private:
    ProviderContainer& scope_;
    std::function<void()> onClear_;
    QVBoxLayout* layout_;
    QList<TranslationRecord> records_;
    bool built_ = false;
};

} // namespace tolvane
