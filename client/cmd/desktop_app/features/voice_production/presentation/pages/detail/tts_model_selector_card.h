#pragma once

// The speech model a synthesis uses: every listed model but voice clones, one radio tile each.
// It keeps the stored choice either empty or the id of a listed model (the first one when the
// stored id is gone).

#include "core/state/subscription.h"
#include "features/voice_production/domain/models/tts_model_type.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>

class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct TTSModelInfo;

// The models offered, and the choice that is valid among them.
struct ModelChoice {
    std::vector<TTSModelInfo> offered;
    QString selected;
};
ModelChoice modelChoice(const std::vector<TTSModelInfo>& models, const QString& stored);

// The colour of a model type's badge: information, secondary, tertiary (secondary without one) or
// neutral.
ColorFn modelTypeBadgeColor(TTSModelType type);
// A model type's badge: its text at 10 point, weight 600, in its colour, on that colour at alpha 30
// inside a border at alpha 100, radius 4; named `key`, its text `key` + "_text".
QWidget* modelTypeBadge(TTSModelType type, const QString& key);

class TtsModelSelectorCard : public QFrame {
    Q_OBJECT
public:
    explicit TtsModelSelectorCard(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    QVBoxLayout* body_ = nullptr;
    Subscription models_;
    Subscription choice_;
};

} // namespace tolvane::voice_production
