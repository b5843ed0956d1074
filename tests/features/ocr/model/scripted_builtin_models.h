/*
 * Lets a test decide what the preparation holder sees and when. Listings are queued before the
 * call that reads them; after the holder has called install(), the test plays the stream by hand
 * with send() and end(), which act on the newest install. Each install record is shared by the
 * installs list and the subscription handed out, so the cancel count stays readable after the
 * holder drops its subscription.
 */
#pragma once

// The built-in model service in-process: each listing answers from a queue on a later event-loop
// turn (an empty queue lists the model installed); an install keeps its listener for the test to
// drive and counts the cancellations of its subscription.

#include "features/ocr/state/ocr_model_preparation_controller.h"
#include "features/preparation/domain/builtin_models_service.h"

#include "core/async/event_loop_turn.h"

#include <QList>

#include <deque>
#include <exception>
#include <memory>
#include <variant>

namespace tolvane::test {

// Carries the controller's own model id, so that its search of the catalogue matches.
inline BuiltinModel ocrModel(bool installed)
{
    return {QString::fromLatin1(OCRModelPreparationController::kModelId), QStringLiteral("OCR"), installed, BuiltinModelKind::ocr};
}

class ScriptedBuiltinModels : public BuiltinModelsService {
public:
    using Listing = std::variant<QList<BuiltinModel>, std::exception_ptr>;

    struct Install {
        QString modelId;
        StreamListener<BuiltinModelProgress> listener;
        int cancels = 0;
    };

    // Mutable, like the two members below, because the service's methods are const yet have to
    // record their calls.
    mutable std::deque<Listing> listings;
    mutable int listCalls = 0;
    mutable QList<std::shared_ptr<Install>> installs;

    QCoro::Task<QList<BuiltinModel>> list() const override
    {
        ++listCalls;
        // The answer is fixed before the wait, so an entry queued after the call serves the next
        // listing.
        Listing next = listings.empty() ? Listing(QList<BuiltinModel>{ocrModel(true)}) : listings.front();
        if (!listings.empty()) {
            listings.pop_front();
        }
        co_await nextEventLoopTurn();
        if (auto* error = std::get_if<std::exception_ptr>(&next)) {
            std::rethrow_exception(*error);
        }
        co_return std::get<QList<BuiltinModel>>(next);
    }

    StreamSubscriptionPtr install(const QString& modelId, StreamListener<BuiltinModelProgress> listener) const override
    {
        auto run = std::make_shared<Install>(Install{modelId, std::move(listener)});
        installs.append(run);
        class Subscription : public StreamSubscription {
        public:
            explicit Subscription(std::shared_ptr<Install> run) : run_(std::move(run)) {}
            void cancel() override
            {
                // Counts a subscription once however often it is cancelled, so a count of 1 means
                // stopped, not stopped by a single call.
                if (!cancelled_) {
                    cancelled_ = true;
                    ++run_->cancels;
                }
            }

        private:
            std::shared_ptr<Install> run_;
            bool cancelled_ = false;
        };
        return std::make_unique<Subscription>(run);
    }

    // What the node agent sends on the latest install.
    void send(const BuiltinModelProgress& event) const { installs.last()->listener.onEvent(event); }
    // A null error is a normal end. Like send(), this needs an install to exist, so tests wait for
    // one first.
    void end(std::exception_ptr error = nullptr) const { installs.last()->listener.onDone(error); }
};

inline BuiltinModelProgress progressOf(qint64 downloaded, qint64 total, bool completed = false,
                                       const QString& modelId = QString::fromLatin1(OCRModelPreparationController::kModelId))
{
    return {modelId, completed, downloaded, total};
}

}  // namespace tolvane::test
