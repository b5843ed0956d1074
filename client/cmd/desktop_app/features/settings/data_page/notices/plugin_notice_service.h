#pragma once

// The notice documents that come with installed plug-in runtimes. A document is shown only after
// the node agent read it again with an unchanged digest and its bytes are valid UTF-8.
//
//   QList<InstalledPluginNoticeBundleView> bundles = co_await service->listNotices();
//   QString text = co_await service->readNotice(bundles[0], bundles[0].documents[0]);

#include "core/state/provider.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

class PluginGrpcService;

struct InstalledPluginNoticeDocumentView {
    QString relativePath;
    QString sha256;
    bool operator==(const InstalledPluginNoticeDocumentView&) const = default;
};

struct InstalledPluginNoticeBundleView {
    QString id;
    QString subjectSha256;
    QList<InstalledPluginNoticeDocumentView> documents;
    bool operator==(const InstalledPluginNoticeBundleView&) const = default;
};

class PluginNoticeService {
public:
    virtual ~PluginNoticeService() = default;
    virtual QCoro::Task<QList<InstalledPluginNoticeBundleView>> listNotices() const = 0;
    virtual QCoro::Task<QString> readNotice(InstalledPluginNoticeBundleView bundle,
        InstalledPluginNoticeDocumentView document) const = 0;
};

class GrpcPluginNoticeService final : public PluginNoticeService {
public:
    explicit GrpcPluginNoticeService(const PluginGrpcService& plugins) : plugins_(plugins) {}
    QCoro::Task<QList<InstalledPluginNoticeBundleView>> listNotices() const override;
    QCoro::Task<QString> readNotice(InstalledPluginNoticeBundleView bundle,
        InstalledPluginNoticeDocumentView document) const override;

private:
    const PluginGrpcService& plugins_;
};

// The read document's text: FormatError "Plugin notice digest changed" unless the digest equals
// the expected one exactly; FormatError "Plugin notice is not valid UTF-8" for malformed bytes.
QString checkedNoticeText(const QString& expectedSha256, const QString& receivedSha256, const QByteArray& content);

// The one document a bundle opens: the third-party notices file, else the first markdown file
// (any case), else the first document.
std::optional<InstalledPluginNoticeDocumentView> primaryNoticeDocument(
    const QList<InstalledPluginNoticeDocumentView>& documents);

extern const Provider<std::shared_ptr<const PluginNoticeService>> pluginNoticeServiceProvider;

} // namespace tolvane
