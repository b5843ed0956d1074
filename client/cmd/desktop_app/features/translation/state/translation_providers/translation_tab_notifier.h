#pragma once

// What the text, file and subtitle tabs' state holders share: their entry's parts, the languages
// chosen for the next run (kept while a run is under way), and the run generation that makes an
// outcome stale once a newer run, a cancel or the holder's disposal came after it.
//
//   const int generation = ++generation_;
//   auto alive = alive_;                       // outlives the holder
//   ... co_await ...
//   if (!*alive || !current(generation)) co_return;

#include "features/translation/state/translation_providers/translation_entry_parts.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

template <typename State>
class TranslationTabNotifier : public Notifier<State> {
public:
    explicit TranslationTabNotifier(TranslationEntryParts parts) : parts_(std::move(parts)) {}
    ~TranslationTabNotifier() override { *alive_ = false; }

    void setSourceLanguage(const QString& code)
    {
        changeUnlessBusy([&code](State& next) { next.sourceLanguage = code; });
    }
    void setTargetLanguage(const QString& code)
    {
        changeUnlessBusy([&code](State& next) { next.targetLanguage = code; });
    }
    // Outcomes of runs still under way are dropped from now on.
    void dispose() { disposed_ = true; }

protected:
    // A run is under way: the tab's inputs stay as they are.
    virtual bool busy() const = 0;
    bool current(int generation) const { return !disposed_ && generation == generation_; }

    // Sets the state as `change` leaves a copy of it; nothing while busy.
    template <typename Change>
    void changeUnlessBusy(Change change)
    {
        if (busy()) {
            return;
        }
        State next = this->state();
        change(next);
        this->setState(std::move(next));
    }

    TranslationEntryParts parts_;
    int generation_ = 1;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The factory of a tab's holder on its entry: disposed with the scope that made it.
template <typename Holder>
auto translationTabFactory(TranslationEntry entry)
{
    return [entry](Ref& ref) {
        auto notifier = std::make_unique<Holder>(readTranslationEntry(ref, entry));
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    };
}

// The texts as the numbered items of a single request, numbered from 0 in their order.
void addTranslationTextItems(brivanta::facade::translation::PrepareTranslationRequest& request, const QStringList& texts);

// The one result of a single request through the entry's operation; none is a cancellation.
QCoro::Task<TranslationResult> runSingleTranslation(QPointer<TranslationOperationController> operation,
    brivanta::facade::translation::PrepareTranslationRequest request);

} // namespace tolvane
