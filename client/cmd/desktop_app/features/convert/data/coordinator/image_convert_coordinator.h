#pragma once

// Runs one image conversion end to end: the policy picks the road, local formats go to the
// encoder, the rest to the node agent under a free output name. Never throws.
//
//   ImageConvertCoordinator coordinator(policy, ImageConvertService::instance(), executor);
//   ImageConvertResult r = co_await coordinator.convert(input, false, "/out/a.png", 85, "WEBP");  // /out/a.webp

#include "features/convert/data/coordinator/advanced_image_convert_executor.h"
#include "features/convert/data/image/image_convert_service.h"
#include "features/convert/domain/convert_capability_policy.h"
#include "features/convert/domain/image_convert_result.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

class ImageConvertCoordinator {
public:
    ImageConvertCoordinator(ConvertCapabilityPolicy policy, const ImageConvertService& localService,
                            std::shared_ptr<AdvancedImageConvertExecutor> advancedExecutor);

    QCoro::Task<ImageConvertResult> convert(QString inputPath, bool lossless, QString outputPath, int quality,
                                            QString targetFormat);

    static QString ensureOutputExtension(const QString& path, const QString& extension);
    // The path when nothing is there (and no running call holds it), else the first free
    // stem_1 … stem_9999 sibling; absent when all are taken.
    static std::optional<QString> resolveOutputFile(const QString& path, const QSet<QString>& held);

private:
    QCoro::Task<ImageConvertResult> convertWithNodeAgent(QString inputPath, QString outputPath, int quality,
                                                         QString targetFormat);

    ConvertCapabilityPolicy policy_;
    const ImageConvertService& localService_;
    std::shared_ptr<AdvancedImageConvertExecutor> advancedExecutor_;
};

// The output names that node-agent calls of this process are writing right now: a name is held
// from the moment it is chosen until its call ends, so two calls never pick the same one.
class HeldOutputNames {
public:
    static HeldOutputNames& instance();
    const QSet<QString>& names() const { return names_; }
    void hold(const QString& path) { names_.insert(path); }
    void release(const QString& path) { names_.remove(path); }

private:
    QSet<QString> names_;
};

}  // namespace tolvane
