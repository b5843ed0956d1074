/*
 * Fills a request with numbered texts and passes a single request through an operation that takes
 * and returns lists.
 */
#include "features/translation/state/translation_providers/translation_tab_notifier.h"

#include "features/translation/domain/models/translation_failure.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

void addTranslationTextItems(tl::PrepareTranslationRequest& request, const QStringList& texts)
{
    // Empty texts are numbered as well, so an ordinal is the text's position in the list: three
    // texts get 0, 1 and 2.
    for (int i = 0; i < texts.size(); ++i) {
        tl::TranslationTextInput* item = request.mutable_texts()->add_items();
        item->set_ordinal(static_cast<std::uint64_t>(i));
        item->set_text(texts[i].toStdString());
    }
}

QCoro::Task<TranslationResult> runSingleTranslation(QPointer<TranslationOperationController> operation,
    tl::PrepareTranslationRequest request)
{
    // The pointer clears itself when the operation is destroyed, so a run started after that ends
    // as cancelled.
    if (!operation) {
        throw TranslationFailure(TranslationFailureKind::cancelled);
    }
    QList<tl::PrepareTranslationRequest> requests;
    requests.append(std::move(request));
    QCoro::Task<QList<TranslationResult>> running = operation->run(std::move(requests));
    const QList<TranslationResult> results = co_await std::move(running);
    co_return results.front();
}

} // namespace tolvane
