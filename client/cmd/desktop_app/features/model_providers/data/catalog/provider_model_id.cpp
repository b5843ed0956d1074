#include "features/model_providers/data/catalog/provider_model_id.h"

namespace tolvane {

namespace {

constexpr qsizetype kMaxModelIdBytes = 1024;

// QChar::isSpace covers the Unicode White_Space set; the byte-order mark is trimmed as well
// because pasted ids often carry one.
bool isTrimmed(QChar c)
{
    return c.isSpace() || c.unicode() == 0xFEFF;
}

} // namespace

QString trimProviderModelId(const QString& modelId)
{
    qsizetype begin = 0;
    qsizetype end = modelId.size();
    while (begin < end && isTrimmed(modelId.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(modelId.at(end - 1)))
        --end;
    return modelId.mid(begin, end - begin);
}

bool isValidProviderModelId(const QString& modelId)
{
    const QString trimmed = trimProviderModelId(modelId);
    if (trimmed.isEmpty() || trimmed.toUtf8().size() > kMaxModelIdBytes)
        return false;
    for (const QChar c : trimmed) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
            return false;
    }
    return true;
}

} // namespace tolvane
