#pragma once

// A fake node agent serving only the OCR service, and a channel to it that a test may take away
// or replace.

#include "testing/fake_image/fake_ocr_service.h"
#include "testing/fake_services/fake_agent_channel.h"

namespace tolvane::test {

struct OcrAgent {
    OcrAgent()
    {
        server.addService(&ocr);
        server.start();
        channels.channel = channelTo(server);
    }

    FakeOcrService ocr;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
};

}  // namespace tolvane::test
