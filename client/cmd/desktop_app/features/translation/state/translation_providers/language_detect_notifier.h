#pragma once

// The language-detection tab: one unary call, no consent; the node agent's candidates in its own
// order, the first shown as most likely. Rebuilt when the routing scope changes.
//
//   auto& detect = container.read(languageDetectProvider);
//   detect.setInputText(text);
//   co_await detect.detect();     // never throws

#include "features/translation/data/services/translation_facade_grpc_service.h"

#include "core/services/capability_routing_scope.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace tolvane {

struct DetectedLanguageResult {
    QString code;
    // The name the node agent sent, else the code.
    QString name;
    double confidence = 0;

    bool operator==(const DetectedLanguageResult&) const = default;
};

struct LanguageDetectState {
    QString inputText;
    bool isDetecting = false;
    QList<DetectedLanguageResult> results;
    std::optional<QString> errorMessage;

    bool operator==(const LanguageDetectState&) const = default;
};

class LanguageDetectNotifier : public Notifier<LanguageDetectState> {
    Q_OBJECT
public:
    LanguageDetectNotifier(std::optional<CapabilityRoutingScope> scope, TranslationFacadeGrpcService* service);
    ~LanguageDetectNotifier() override;

    void setInputText(const QString& text);
    QCoro::Task<void> detect();
    void dispose() { disposed_ = true; }

private:
    std::optional<CapabilityRoutingScope> scope_;
    TranslationFacadeGrpcService* service_;
    int generation_ = 1;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<LanguageDetectNotifier> languageDetectProvider;

} // namespace tolvane
