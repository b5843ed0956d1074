#pragma once

// What the batch page's quality (10..100, limited first) becomes in a request.
//
//   batchQualityToCrf(85);   // 14

namespace tolvane {

int batchQualityToCrf(int quality);
int batchQualityToVideoBitrate(int quality);
int batchQualityToAudioBitrate(int quality);

}  // namespace tolvane
