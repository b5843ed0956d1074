#pragma once

// The node agent's image and document conversions (ConvertImageAdvancedService and
// ConvertDocumentService): each call copies its arguments into the request, waits up to 600 s
// and hands the reply back as received (a reply with `success` false is returned, not thrown).
// A transport failure is logged with the operation's prefix and thrown as its public failure.
//
//   auto reply = co_await ConvertAdvancedGrpcService::instance().convertImage(in, out, 85, "webp");

#include "core/services/base_grpc_service.h"

#include "brivanta/facade/convert/convert_document.pb.h"
#include "brivanta/facade/convert/convert_image_advanced.pb.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>

namespace tolvane {

class ConvertAdvancedGrpcService : public BaseGrpcService {
public:
    static constexpr std::chrono::seconds kCallTimeout{600};

    explicit ConvertAdvancedGrpcService(const ChannelProvider& channels)
        : BaseGrpcService(channels), channels_(channels)
    {
    }
    static ConvertAdvancedGrpcService& instance();

    // True while the connector holds a channel; makes no call.
    bool isChannelAvailable() const;

    virtual QCoro::Task<brivanta::facade::convert::ConvertImageResponse> convertImage(QString inputPath,
        QString outputPath, int quality, QString targetFormat);
    virtual QCoro::Task<brivanta::facade::convert::ConvertHEICResponse> convertHEIC(QString inputPath,
        QString outputPath, int quality, QString targetFormat);
    virtual QCoro::Task<brivanta::facade::convert::ConvertSVGResponse> convertSVG(int height, QString inputPath,
        QString outputPath, int width);
    virtual QCoro::Task<brivanta::facade::convert::ConvertToICOResponse> convertToICO(QString inputPath,
        QString outputPath, QList<int> sizes);
    virtual QCoro::Task<brivanta::facade::convert::ConvertDocumentResponse> convertDocument(QString inputPath,
        QString outputPath, QString targetFormat);

protected:
    QString serviceName() const override { return QStringLiteral("ConvertAdvancedGrpcService"); }

private:
    const ChannelProvider& channels_;

    template <class Request, class Response>
    QCoro::Task<Response> call(const char* method, Request request, QString logPrefix);
};

}  // namespace tolvane
