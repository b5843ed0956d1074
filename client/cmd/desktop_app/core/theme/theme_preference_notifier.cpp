#include "core/theme/theme_preference_notifier.h"

namespace tolvane {

Q_LOGGING_CATEGORY(lcTheme, "tolvane.theme")

}  // namespace tolvane
