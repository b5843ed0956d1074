/*
 * Validates a whole catalogue before its caller uses it, stopping with an exception at the first
 * broken rule. For each model the id is checked for form, then for uniqueness, and last its
 * declared capabilities are read.
 */
#include "features/llm/data/providers/model_catalog_snapshot.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/providers/model_catalog_capabilities.h"

#include <QString>
#include <QStringDecoder>

#include <set>

namespace tolvane {

bool ModelCatalogSnapshot::isValidModelId(const std::string& modelId)
{
    // The limit counts bytes, not characters: 1024 ASCII letters fit, but only 512 letters of two
    // bytes each.
    if (modelId.empty() || modelId.size() > kMaxModelIdBytes)
        return false;
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(modelId.data(), static_cast<qsizetype>(modelId.size())));
    if (decoder.hasError() || text.isEmpty())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 32 || (unit >= 127 && unit <= 159))
            return false;
    }
    return true;
}

void ModelCatalogSnapshot::check(const llm::ProviderModelCatalogSnapshot& snapshot)
{
    std::set<std::string> ids;
    for (const auto& model : snapshot.models()) {
        if (!isValidModelId(model.model_id()))
            throw LlmReplyError("model catalogue holds an invalid model id");
        if (!ids.insert(model.model_id()).second)
            throw LlmReplyError("model catalogue lists one model id twice");
        // Only whether the set can be read matters here; the set itself is discarded.
        if (!ModelCapabilitySet::read(model.declared_capabilities()))
            throw LlmReplyError("model catalogue claims one capability twice");
    }
}

} // namespace tolvane
