/*
 * Sends an image conversion either to the local encoder or to the node agent and reduces both to
 * one ImageConvertResult. The route depends on the input path and the target format. On the
 * agent's road the output name is settled on a worker thread first, then held in the process-wide
 * HeldOutputNames for the length of the remote call, and released whether that call returns or
 * throws. Expected refusals are returned as values; exceptions are gathered in one place at the
 * end, logged and turned into a public message.
 */
#include "features/convert/data/coordinator/image_convert_coordinator.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/free_output_name.h"
#include "core/file/output/output_name.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageConvertCoordinator"));
    return log;
}

}  // namespace

// localService is kept by reference and must outlive this object. advancedExecutor may be null:
// conversions on the agent's road then answer that the service is not connected, while local ones
// are unaffected.
ImageConvertCoordinator::ImageConvertCoordinator(ConvertCapabilityPolicy policy, const ImageConvertService& localService,
                                                 std::shared_ptr<AdvancedImageConvertExecutor> advancedExecutor)
    : policy_(policy), localService_(localService), advancedExecutor_(std::move(advancedExecutor))
{
}

QCoro::Task<ImageConvertResult> ImageConvertCoordinator::convert(QString inputPath, bool lossless, QString outputPath,
                                                                 int quality, QString targetFormat)
{
    // The agent's call has no parameter for lossless, so on this road quality alone reaches it.
    if (policy_.routeForImage(inputPath, targetFormat) == ImageConvertRoute::nodeAgent) {
        auto remote = convertWithNodeAgent(inputPath, outputPath, quality, targetFormat);
        const ImageConvertResult result = co_await std::move(remote);
        co_return result;
    }
    const auto local = policy_.localOutputFormat(targetFormat);
    if (!local) {
        co_return ImageConvertResult::failure(
            tr(QStringLiteral("convert.result.output_format_unsupported"), QStringLiteral("当前版本不支持该输出格式")));
    }
    // Named tasks: GCC 12 destroys temporaries of a co_await expression twice.
    auto encoding = localService_.convert(inputPath, lossless, outputPath, quality, *local);
    const ImageConvertResult result = co_await std::move(encoding);
    co_return result;
}

QCoro::Task<ImageConvertResult> ImageConvertCoordinator::convertWithNodeAgent(QString inputPath, QString outputPath,
                                                                              int quality, QString targetFormat)
{
    // Tested before any disk work, so that an unreachable agent leaves no new output folder
    // behind.
    if (!advancedExecutor_ || !advancedExecutor_->isAvailable()) {
        co_return ImageConvertResult::failure(tr(QStringLiteral("convert.result.advanced_unavailable"),
                                                 QStringLiteral("本地处理服务未连接，无法执行高级图片转换")));
    }
    // The policy gives the extension without its dot: the dot is added for the file name, while
    // the agent is later handed the bare form.
    const QString extension = policy_.outputExtension(targetFormat);
    const QString wanted = withOutputExtension(outputPath, QLatin1Char('.') + extension);
    // A missing input and an empty path are expected outcomes and travel back as values; a folder
    // that cannot be made is thrown instead.
    struct Prepared {
        bool inputMissing = false;
        qint64 originalSize = 0;
        std::optional<QString> path;
    };
    // Copied before the switch to the worker, so that the lambda works on a snapshot and
    // HeldOutputNames itself is not touched from the worker thread.
    const QSet<QString> held = HeldOutputNames::instance().names();
    std::exception_ptr error;
    // Declared outside the try so that the code after the catch can tell whether a name had been
    // settled and needs releasing.
    QString resolved;
    try {
        QCoro::Task<Prepared> preparing = runOnWorker([inputPath, wanted, held] {
            Prepared prepared;
            const QFileInfo input(inputPath);
            if (!input.isFile()) {
                prepared.inputMissing = true;
                return prepared;
            }
            prepared.originalSize = input.size();
            // An empty path is reported below as an output that already exists. The folder is made
            // only once there is a path to put in it.
            prepared.path = resolveOutputFile(wanted, held);
            if (prepared.path && !QDir().mkpath(QFileInfo(*prepared.path).path())) {
                throw std::runtime_error("cannot create the output folder");
            }
            return prepared;
        });
        const Prepared prepared = co_await std::move(preparing);
        if (prepared.inputMissing) {
            co_return ImageConvertResult::failure(
                tr(QStringLiteral("convert.result.input_missing"), QStringLiteral("输入文件不存在")));
        }
        if (!prepared.path) {
            co_return ImageConvertResult::failure(
                tr(QStringLiteral("convert.result.output_exists"), QStringLiteral("输出文件已存在")));
        }
        resolved = *prepared.path;
        // The agent may not have created the file yet, so a look at the disk alone could give the
        // same name to another conversion running meanwhile.
        HeldOutputNames::instance().hold(resolved);
        auto call = advancedExecutor_->convertImage(inputPath, resolved, quality, extension);
        const AdvancedImageConvertResult reply = co_await std::move(call);
        HeldOutputNames::instance().release(resolved);
        if (!reply.success) {
            co_return ImageConvertResult::failure(reply.errorMessage.value_or(
                tr(QStringLiteral("convert.result.image_convert_failed"), QStringLiteral("图片转换失败"))));
        }
        // The agent may name another file than the one asked for, and its path then wins. If that
        // file cannot be seen from here, the converted size stays empty but the conversion still
        // counts as done.
        const QString written = reply.outputPath.value_or(resolved);
        const QFileInfo output(written);
        std::optional<qint64> convertedSize;
        if (output.isFile()) {
            convertedSize = output.size();
        }
        co_return ImageConvertResult{true, written, prepared.originalSize, convertedSize, std::nullopt};
    } catch (...) {
        error = std::current_exception();
    }
    if (!resolved.isEmpty()) {
        HeldOutputNames::instance().release(resolved);
    }
    logger().e(QStringLiteral("高级图片转换失败: ") + describeError(error));
    co_return ImageConvertResult::failure(publicErrorMessage(error));
}

}  // namespace tolvane
