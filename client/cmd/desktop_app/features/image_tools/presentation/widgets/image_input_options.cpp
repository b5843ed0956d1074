/*
 * Completes a page's file input options with what the image tools share. The key, the button label
 * and the rejection handler are overwritten, while extensions are derived from the accepted types
 * only when the page gave none.
 */
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "features/image_tools/services/formats/image_formats.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"

namespace tolvane::kit {

ToolFileInput::Options imageInputOptions(ToolFileInput::Options options, AppFeedbackNotifier& feedback)
{
    options.key = QStringLiteral("image_drop_zone");
    // A drop takes every extension of the formats named, as the page's picker offers them.
    if (options.acceptedExtensions.isEmpty()) {
        options.acceptedExtensions = extensionsOfLabels(options.acceptedTypes);
    }
    options.pickFilesLabel = t("image_tools.drop_zone.add_image", "Select image");
    // Holds the notifier by reference, so it must outlive every copy of these options. All
    // rejected extensions of one call go into a single warning.
    options.onRejected = [&feedback](const QStringList& extensions) {
        QStringList named;
        for (const QString& extension : extensions) {
            named.append(rejectedTypeText(extension));
        }
        feedback.warning(t("image_tools.common.unsupported_format", "Unsupported format: {formats}",
                           {{QStringLiteral("formats"), named.join(QStringLiteral(", "))}}));
    };
    return options;
}

}  // namespace tolvane::kit
