#pragma once

// The speech model a synthesis uses: every listed model but voice clones, one radio tile each.
// It keeps the stored choice either empty or the id of a listed model (the first one when the
// stored id is gone).

#include "core/state/subscription.h"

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
