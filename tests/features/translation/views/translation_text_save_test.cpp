// A translated text saved or exported where the user picks: a failed write says which of the two
// failed, in every language, with the translation tables loaded as in the app.

#include "features/translation/presentation/widgets/translation_text_save.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

#include <QDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Saves a text through the real file dialog into a folder that is not there and collects the error
// feedback. Each pass loads a language, builds a fresh container and window, starts the save,
// finds the dialog it opened, accepts it with the unwritable target and waits for the message. The
// translation table is shared by the whole process, so it is set before each pass and cleared at
// the end.
QFileDialog* openDialog(const QWidget& parent)
{
    // Hidden dialogs are passed over, and null means not open yet, so the caller can poll this
    // while the event loop turns.
    for (QFileDialog* dialog : parent.findChildren<QFileDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(TranslationTextSave, AFailedWriteSaysWhetherTheSaveOrTheExportFailed)
{
    // Only the prefix is compared, because the reason that follows it comes from the failed write.
    const struct {
        brivanta::common::Language language;
        const TranslationSaveKind* kind;
        QString prefix;
    } cases[] = {
        {brivanta::common::LANGUAGE_ZH_CN, &kTranslatedFileSave, QStringLiteral("保存失败: ")},
        {brivanta::common::LANGUAGE_ZH_CN, &kSubtitleExport, QStringLiteral("导出失败: ")},
        {brivanta::common::LANGUAGE_ZH_TW, &kSubtitleExport, QStringLiteral("導出失敗: ")},
        {brivanta::common::LANGUAGE_EN_US, &kTranslatedFileSave, QStringLiteral("Saving failed: ")},
        {brivanta::common::LANGUAGE_EN_US, &kSubtitleExport, QStringLiteral("Export failed: ")},
    };
    QTemporaryDir folder;
    // A folder that does not exist: the write fails whatever the machine.
    const QString target = folder.filePath(QStringLiteral("missing/out.srt"));
    for (const auto& c : cases) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(c.language)));
        ProviderContainer container;
        QWidget window;
        container.attachTo(&window);
        window.show();
        QStringList errors;
        AppFeedbackNotifier& feedback = container.read(appFeedbackProvider);
        // The notifier also signals changes that are no error, such as an empty state, so the
        // state and its severity are checked first.
        QObject::connect(&feedback, &NotifierBase::changed, &window, [&] {
            if (feedback.state() && feedback.state()->severity == AppFeedbackSeverity::error)
                errors.append(feedback.state()->message);
        });
        // The task is kept and not awaited here: it cannot finish until the dialog it opens has
        // been answered below.
        auto saving = saveTranslationText(&window, QStringLiteral("1\n00:00:00,000 --> 00:00:01,000\n你好\n"),
            QStringLiteral("out.srt"), *c.kind);
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(test::pumpUntil([&] { return (dialog = openDialog(window)) != nullptr; }));
        dialog->selectFile(target);
        // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
        ASSERT_TRUE(test::pumpUntil([&] { return !errors.isEmpty(); })) << c.prefix.toStdString();
        EXPECT_TRUE(errors.first().startsWith(c.prefix)) << errors.first().toStdString();
        // Lets the save run out before the window and the container go at the end of the pass.
        testing::waitForTask(std::move(saving));
    }
    setEffectiveTranslationTable(nullptr);
}

}  // namespace
}  // namespace tolvane
