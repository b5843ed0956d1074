/*
 * Copies a language message into a Qt value; the initialiser's order must follow the struct's
 * member order.
 */
#include "features/analysis_assets/domain/supported_language.h"

namespace tolvane {

SupportedLanguage SupportedLanguage::fromPb(const brivanta::client::plugins::analysis::SupportedLanguage& message)
{
    return {QString::fromStdString(message.code()), QString::fromStdString(message.name()),
        QString::fromStdString(message.model_name()), message.is_loaded()};
}

} // namespace tolvane
