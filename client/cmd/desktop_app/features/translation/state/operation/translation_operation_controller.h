#pragma once

// The gated translation operation of one entry: every plan is prepared and checked against its
// request, the user consents where a plan asks for it, and only then are the plans executed one
// after another, each result checked by a TranslationCollector. One flight at a time; a cancel,
// a change of routing scope (the controller is rebuilt and starts `revoked`) or disposal stops
// the flight and cancels its plans at the node agent.
//
//   auto& operation = container.read(translationOperationProvider(TranslationEntry::text));
//   QList<TranslationResult> results = co_await operation.run({request});  // throws failures
//   operation.accept(true, false);        // from the consent dialog
//   operation.cancel();

#include "features/translation/state/operation/translation_operation_state.h"

#include "features/translation/domain/operation/translation_gateway.h"
#include "features/translation/domain/operation/translation_result.h"

#include "core/services/capability_routing_scope.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class TranslationOperationController : public Notifier<TranslationOperationState> {
public:
    using ResultCallback = std::function<void(int index, const TranslationResult& result)>;

    // `scope` is the routing scope in force when the controller was built; `revoked` starts it in
    // that phase (its predecessor's flight was stopped by a change of scope).
    TranslationOperationController(std::optional<CapabilityRoutingScope> scope, std::shared_ptr<TranslationGateway> gateway,
        bool revoked = false);
    ~TranslationOperationController() override;

    QCoro::Task<QList<TranslationResult>> run(QList<brivanta::facade::translation::PrepareTranslationRequest> requests,
        ResultCallback onResult = {});
    QCoro::Task<Frozen<brivanta::facade::translation::TranslationOwnedPlan>> prepareOwned(
        brivanta::facade::translation::PrepareTranslationRequest request);
    void accept(bool textProcessing, bool supplierBilling);
    void cancel();
    // A cancel bound to the flight current now; it acts only while that flight is current and busy.
    std::function<void()> captureCancel();
    // In phase unknown: reads the real state of every plan at the node agent; never throws.
    QCoro::Task<void> refreshStatus();
    // Stops the current flight without publishing; the controller is not used afterwards.
    void dispose();
    // Whether a flight was begun (a later change of scope then revokes it).
    bool hasFlight() const { return current_ != nullptr; }

private:
    struct Flight;
    using FlightPtr = std::shared_ptr<Flight>;

    FlightPtr begin(const QList<brivanta::facade::translation::PrepareTranslationRequest>& requests);
    QCoro::Task<brivanta::facade::translation::TranslationApproval> prepare(FlightPtr flight);
    QCoro::Task<TranslationResult> execute(FlightPtr flight, int index,
        brivanta::facade::translation::TranslationApproval approval);
    bool current(const FlightPtr& flight) const;
    void check(const FlightPtr& flight) const;
    void failed(const FlightPtr& flight, std::exception_ptr error);
    void stop(const FlightPtr& flight);
    void clearCancelActive(const FlightPtr& flight);
    void publish(TranslationPhase phase, const FlightPtr& flight, int completed, int total);

    std::optional<CapabilityRoutingScope> scope_;
    std::shared_ptr<TranslationGateway> gateway_;
    FlightPtr current_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvane
