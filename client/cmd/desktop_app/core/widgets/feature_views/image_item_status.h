#pragma once

// The state of one image in the recognition page: the recognition's records carry it and the
// status badge shows it, so it knows no widget.

namespace tolvane {

enum class ImageItemStatus { pending, processing, completed, error };

}  // namespace tolvane
