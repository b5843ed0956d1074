/*
 * Gives the fake OCR service an answer built from the request's filename and engine choice alone;
 * the picture itself is not looked at, and its reported size is fixed.
 */
#pragma once

// The demo node agent's image OCR: after a short pause it "reads" three lines naming the picture,
// with boxes and a confidence, as the engine asked for.

#include "testing/fake_image/fake_ocr_service.h"

#include <QString>

#include <chrono>
#include <string>
#include <thread>

namespace tolvane::test {

// The answer captures `pause` by value because it runs after this function has returned. The pause
// blocks the thread serving the call and is also reported as the processing time.
inline void serveDemoOcr(FakeOcrService& ocr, std::chrono::milliseconds pause = std::chrono::milliseconds(1200))
{
    namespace image = brivanta::facade::image;
    ocr.recognize.answerWith([pause](const image::OCRRecognizeRequest& request, image::OCRRecognizeResponse* reply) {
        std::this_thread::sleep_for(pause);
        const std::string lines[] = {"识别示例：" + request.filename(), "Tolvane OCR demo", "2026-12-19 ¥36.00"};
        std::string text;
        int index = 0;
        for (const std::string& line : lines) {
            auto* entry = reply->add_lines();
            entry->set_line_index(index);
            entry->set_text(line);
            entry->set_confidence(0.9 + 0.03 * index);
            for (const auto& [x, y] : {std::pair{10, 10 + 30 * index}, std::pair{300, 10 + 30 * index},
                                       std::pair{300, 34 + 30 * index}, std::pair{10, 34 + 30 * index}}) {
                auto* point = entry->add_polygon();
                point->set_x(x);
                point->set_y(y);
            }
            text += (index ? "\n" : "") + line;
            ++index;
        }
        reply->set_full_text(text);
        // Counts UTF-16 units, line breaks included; the byte length of the UTF-8 text would be
        // larger.
        reply->set_total_chars(int(QString::fromStdString(text).size()));
        // The mean of the 0.90, 0.93 and 0.96 set above.
        reply->set_avg_confidence(0.93);
        reply->set_engine_used(request.options().engine_type() == image::OCR_ENGINE_TYPE_AUTO ? image::OCR_ENGINE_TYPE_BUILTIN
                                                                                               : request.options().engine_type());
        reply->set_processing_time_ms(pause.count());
        reply->set_image_width(640);
        reply->set_image_height(480);
        return grpc::Status::OK;
    });
}

}  // namespace tolvane::test
