#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"

namespace tolvane::kit {

ToolFileInput::Options imageInputOptions(ToolFileInput::Options options, AppFeedbackNotifier& feedback)
{
    options.key = QStringLiteral("image_drop_zone");
    options.pickFilesLabel = tolvane::tr(QStringLiteral("image_tools.drop_zone.add_image"), QStringLiteral("Select image"));
    if (options.onPickFolder) {
        options.pickFolderLabel =
            tolvane::tr(QStringLiteral("image_tools.drop_zone.add_folder"), QStringLiteral("Select folder"));
    }
    options.formatsText = tolvane::tr(QStringLiteral("image_tools.drop_zone.supported_formats_hint"),
                                      QStringLiteral("Supported formats: {formats}"),
                                      {{QStringLiteral("formats"), options.acceptedTypes.join(QStringLiteral(", "))}});
    options.onRejected = [&feedback](const QStringList& extensions) {
        feedback.warning(tolvane::tr(QStringLiteral("image_tools.common.unsupported_format"),
                                     QStringLiteral("Unsupported format: {formats}"),
                                     {{QStringLiteral("formats"), extensions.join(QStringLiteral(", "))}}));
    };
    return options;
}

}  // namespace tolvane::kit
