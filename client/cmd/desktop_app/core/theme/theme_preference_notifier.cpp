/*
 * Keeps the logging outside the notifier template, so its header needs no logger include.
 */
#include "core/theme/theme_preference_notifier.h"

#include "core/log/tagged_logger.h"

namespace tolvane {

void logThemePreferenceNotSaved(const QString& key)
{
    static const TaggedLogger logger(QStringLiteral("ThemePreference"));
    logger.w(QStringLiteral("主题偏好保存失败: ") + key);
}

}  // namespace tolvane
