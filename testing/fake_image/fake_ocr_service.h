#pragma once

// The node agent's OCR service, scripted per test: answers from its queue in order and keeps the
// requests it received, so a test checks what the client sent.
//
//   FakeOcrService ocr;
//   server.addService(&ocr);
//   ocr.recognize.pushSuccess(reply);
//   EXPECT_TRUE(ocr.recognize.requests().at(0).return_bounding_boxes());

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/image/ocr.grpc.pb.h"

namespace tolvane::test {

class FakeOcrService final : public brivanta::facade::image::OCRService::Service {
public:
    ScriptedCall<brivanta::facade::image::OCRRecognizeRequest, brivanta::facade::image::OCRRecognizeResponse> recognize;

    grpc::Status OCRRecognize(grpc::ServerContext* context, const brivanta::facade::image::OCRRecognizeRequest* request,
                              brivanta::facade::image::OCRRecognizeResponse* response) override
    {
        return recognize.serve(context, request, response);
    }
};

}  // namespace tolvane::test
