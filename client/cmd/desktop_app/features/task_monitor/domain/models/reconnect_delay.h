#pragma once

// The wait before the task event stream is opened again: min(3 × 2^n, 60) s plus
// ⌊r × base × 0.3⌋ s, n being the failed attempts so far and r uniform in [0, 1). So 3 s, 6-7 s,
// 12-15 s, 24-31 s, 48-62 s and from the sixth attempt on 60-77 s.

namespace tolvane {

int taskStreamReconnectDelaySeconds(int attempts, double random);

} // namespace tolvane
