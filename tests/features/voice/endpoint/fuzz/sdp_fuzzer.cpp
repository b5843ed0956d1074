// What a peer hands the audio endpoint as text: its SDP, the ICE candidates it trickles and the
// ICE server URLs. The SDP facts never crash and name only what the text holds; a candidate
// sequence takes at most one end marker and nothing after it; every ICE server URL read gives an
// address whose webrtcbin form reads back as the same server.
#include "features/voice/media/webrtc/ice_server_url.h"
#include "features/voice/media/webrtc/webrtc_sdp_facts.h"
#include "features/voice/state/session/voice_local_ice_sequence.h"
#include "fuzz_check.h"

#include <QStringList>

#include <cstdint>

namespace {

using namespace tolvane;

void checkSdp(const QString& sdp)
{
    const bool stereo = sdpNegotiatesOpusStereo(sdp);
    if (const auto payloadType = sdpOpusPayloadType(sdp)) {
        TOLVANE_FUZZ_CHECK(stereo, "an Opus payload type without Opus in the text");
        TOLVANE_FUZZ_CHECK(*payloadType >= 0, "a negative payload type");
    }
    if (isCloudAudioSdp(sdp)) {
        TOLVANE_FUZZ_CHECK(stereo, "a cloud audio offer without Opus stereo");
    }
    for (int media = -1; media < 3; ++media) {
        const QString mid = sdpMid(sdp, media);
        TOLVANE_FUZZ_CHECK(mid.isEmpty() || sdp.contains(mid), "a media id the text does not hold");
        const QString track = sdpTrackId(sdp, media);
        TOLVANE_FUZZ_CHECK(track.isEmpty() || sdp.contains(track), "a track id the text does not hold");
    }
    (void)observeAudioProcessing({}, sdp, true, false);
}

void checkIceServer(const QString& url)
{
    const auto address = parseIceServerUrl(url);
    if (!address) {
        return;
    }
    TOLVANE_FUZZ_CHECK(address->port >= 1 && address->port <= 65535, "an ICE server port outside 1..65535");
    TOLVANE_FUZZ_CHECK(!address->host.isEmpty(), "an ICE server without a host");
    const auto again = parseIceServerUrl(webRtcBinStunServer(*address));
    TOLVANE_FUZZ_CHECK(again && again->host == address->host && again->port == address->port,
                       "the webrtcbin form of a STUN server reads as another server");
    (void)webRtcBinTurnServer(*address, url, url);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkSdp(text);
    VoiceLocalIceSequence sequence;
    int accepted = 0;
    for (const QString& line : text.split(u'\n')) {
        checkIceServer(line);
        AudioEndpointIceCandidate candidate;
        candidate.endOfCandidates = line == QLatin1String("end");
        candidate.candidate = candidate.endOfCandidates ? QString() : line;
        candidate.sdpMLineIndex = static_cast<int>(line.size() % 3) - 1;
        const bool wasEnded = sequence.ended;
        if (sequence.accept(candidate)) {
            TOLVANE_FUZZ_CHECK(!wasEnded, "a candidate taken after the end marker");
            ++accepted;
        }
    }
    TOLVANE_FUZZ_CHECK(accepted <= text.count(u'\n') + 1, "more candidates taken than given");
    return 0;
}
