/*
 * Sends free-form developer log calls to one lasting logger per tag, sanitising name and message
 * before they are handed on.
 */
#include "core/log/safe_developer_log.h"

#include "core/log/log_sanitizer.h"
#include "core/log/tagged_logger.h"

#include <map>
#include <memory>
#include <mutex>

namespace tolvane {

namespace {

const TaggedLogger& taggedLogger(const QString& tag)
{
    // The lock covers lookup and creation. The returned reference stays valid after it is
    // released, because entries are not erased and the map holds pointers.
    static std::mutex mutex;
    // Never destroyed, like the loggers it hands out.
    static auto* const loggers = new std::map<QString, std::unique_ptr<TaggedLogger>>();
    const std::lock_guard lock(mutex);
    auto& slot = (*loggers)[tag];
    if (!slot) {
        slot = std::make_unique<TaggedLogger>(tag);
    }
    return *slot;
}

}  // namespace

void SafeDeveloperLog::log(const QString& message, const QString& name, const LogDetails& details)
{
    // Only the blank test trims: "sync" and "sync " get separate loggers.
    const QString tag = name.trimmed().isEmpty() ? QStringLiteral("LegacyDeveloperLog")
                                                 : sanitizeLogText(name);
    const TaggedLogger& logger = taggedLogger(tag);
    const QString safeMessage = sanitizeLogText(message);
    if (details.error) {
        logger.e(safeMessage, details);
    } else {
        logger.t(safeMessage, details.stackTrace);
    }
}

}  // namespace tolvane
