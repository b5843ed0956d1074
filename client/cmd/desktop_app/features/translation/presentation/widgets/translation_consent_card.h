#pragma once

// The terms of a flight's plans as the consent dialog shows them: per plan the target, model,
// processing boundary, languages, source, characters, limits, expiry, output and notice; the tick
// marks the plans ask for; "同意并开始" enabled only when every shown tick is set.
//
//   auto* card = new TranslationConsentCard(entry, plans, [&](bool text, bool billing) { ... }, [&] { ... });

#include "features/translation/domain/models/frozen_translation.h"
#include "features/translation/domain/models/translation_entry.h"

#include "brivanta/facade/translation/plan.pb.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class TranslationConsentCard : public QWidget {
    Q_OBJECT
public:
    using Plans = QList<Frozen<brivanta::facade::translation::PreparedTranslation>>;

    TranslationConsentCard(TranslationEntry entry, Plans plans, std::function<void(bool, bool)> onAccept,
        std::function<void()> onDecline, QWidget* parent = nullptr);

    // New plans untick both marks when their number or any reference differs.
    void setPlans(Plans plans);
    QPushButton* acceptButton() const { return accept_; }

private:
    void build();
    void updateAccept();

    TranslationEntry entry_;
    Plans plans_;
    std::function<void(bool, bool)> onAccept_;
    std::function<void()> onDecline_;
    QVBoxLayout* blocks_;
    QCheckBox* text_ = nullptr;
    QCheckBox* billing_ = nullptr;
    QPushButton* accept_ = nullptr;
    bool textTicked_ = false;
    bool billingTicked_ = false;
};

} // namespace tolvane
