#include "features/image_tools/presentation/pages/code_common/code_file_save.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tolvane {

QCoro::Task<void> saveCodeFile(QWidget* page, AppFeedbackNotifier& feedback, std::function<QCoro::Task<QString>()> write,
                               QString savedTitleKey, QString savedTitleFallback, std::function<void()> onEnd)
{
    const QPointer<QWidget> shown(page);
    std::optional<QString> written;
    QString failure;
    try {
        QCoro::Task<QString> writing = write();
        written = co_await std::move(writing);
    } catch (const AppError& error) {
        failure = error.message();  // the renderer's own text
    } catch (...) {
        failure = publicErrorMessage(std::current_exception());
    }
    if (!shown) {
        co_return;
    }
    if (written) {
        feedback.success(tolvane::tr(QStringLiteral("image_tools.qrcode.feedback.saved"), QStringLiteral("已保存到 {file}"),
                                     {{QStringLiteral("file"), QFileInfo(*written).fileName()}}),
                         {.title = tolvane::tr(savedTitleKey, savedTitleFallback)});
    } else {
        feedback.error(tolvane::tr(QStringLiteral("image_tools.qrcode.feedback.save_failed"), QStringLiteral("保存失败: {error}"),
                                   {{QStringLiteral("error"), failure}}));
    }
    onEnd();
}

QCoro::Task<bool> ensureCodeOutputDir(QWidget* page, std::function<QString()> outputDir,
                                      std::function<QCoro::Task<void>()> selectOutputDir, std::function<bool()> isSaving)
{
    const QPointer<QWidget> shown(page);
    if (!outputDir().isEmpty()) {
        co_return true;
    }
    QCoro::Task<void> choosing = selectOutputDir();
    co_await std::move(choosing);
    co_return shown && !outputDir().isEmpty() && !isSaving();
}

QString codeFilePathIn(const QString& folder, const QString& format, const QString& stem, const QString& proposed)
{
    return QDir(folder).filePath(LiteOutputFileTarget::normalizeFileName(format, stem, proposed));
}

}  // namespace tolvane
