/*
 * Lists the notices of installed plug-ins through the plug-in gRPC service and reads one back as
 * checked text. A listing yields bundles whose documents carry a path and a digest; a later read
 * sends those values back with the bundle's id and subject digest, and the reply passes through
 * checkedNoticeText before the caller gets any text. A failed call, a changed digest or malformed
 * bytes reach the awaiting caller as an exception, not as empty text.
 */
#include "features/settings/data_page/notices/plugin_notice_service.h"

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/state/ref.h"
#include "core/utils/app_errors.h"

#include <QStringDecoder>

namespace tolvane {

QString checkedNoticeText(const QString& expectedSha256, const QString& receivedSha256, const QByteArray& content)
{
    if (receivedSha256 != expectedSha256) {
        throw FormatError(QStringLiteral("Plugin notice digest changed"));
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Stateless makes a multi-byte sequence cut off at the end count as an error. The result is
    // declared QString, not auto, because decode() is lazy: the conversion to QString does the
    // work, and hasError() below means something only after it.
    const QString text = decoder.decode(content);
    if (decoder.hasError()) {
        throw FormatError(QStringLiteral("Plugin notice is not valid UTF-8"));
    }
    return text;
}

std::optional<InstalledPluginNoticeDocumentView> primaryNoticeDocument(
    const QList<InstalledPluginNoticeDocumentView>& documents)
{
    if (documents.isEmpty()) {
        return std::nullopt;
    }
    for (const auto& document : documents) {
        if (document.relativePath == QStringLiteral("THIRD-PARTY-NOTICES-NVIDIA.md")) {
            return document;
        }
    }
    // A second pass, so that the file named above wins even when another markdown file stands
    // before it in the list.
    for (const auto& document : documents) {
        if (document.relativePath.toLower().endsWith(QStringLiteral(".md"))) {
            return document;
        }
    }
    return documents.first();
}

QCoro::Task<QList<InstalledPluginNoticeBundleView>> GrpcPluginNoticeService::listNotices() const
{
    QCoro::Task<pm::ListInstalledPluginNoticesResponse> listing = plugins_.listInstalledPluginNotices();
    const pm::ListInstalledPluginNoticesResponse reply = co_await std::move(listing);
    QList<InstalledPluginNoticeBundleView> bundles;
    for (const auto& bundle : reply.bundles()) {
        InstalledPluginNoticeBundleView view{QString::fromStdString(bundle.id()),
            QString::fromStdString(bundle.subject_sha256()), {}};
        for (const auto& document : bundle.documents()) {
            view.documents.append(
                {QString::fromStdString(document.relative_path()), QString::fromStdString(document.sha256())});
        }
        bundles.append(std::move(view));
    }
    co_return bundles;
}

// Both records come by value, so the coroutine frame owns them across the co_await and
// document.sha256 is still there to compare when the reply arrives.
QCoro::Task<QString> GrpcPluginNoticeService::readNotice(InstalledPluginNoticeBundleView bundle,
    InstalledPluginNoticeDocumentView document) const
{
    QCoro::Task<pm::ReadInstalledPluginNoticeResponse> reading =
        plugins_.readInstalledPluginNotice(bundle.id, bundle.subjectSha256, document.relativePath, document.sha256);
    const pm::ReadInstalledPluginNoticeResponse reply = co_await std::move(reading);
    const QString text = checkedNoticeText(document.sha256, QString::fromStdString(reply.sha256()),
        QByteArray::fromStdString(reply.utf8_content()));
    co_return text;
}

const Provider<std::shared_ptr<const PluginNoticeService>> pluginNoticeServiceProvider{"pluginNoticeServiceProvider",
    [](Ref&) -> std::shared_ptr<const PluginNoticeService> {
        // The service keeps a reference to this instance, so the instance has to outlive the
        // shared pointer.
        return std::make_shared<const GrpcPluginNoticeService>(PluginGrpcService::instance());
    }};

} // namespace tolvane
