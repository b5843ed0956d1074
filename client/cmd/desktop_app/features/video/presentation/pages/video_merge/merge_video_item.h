#pragma once

#include <QString>

#include <chrono>

namespace tolvane {

// One input of the merge page, as listed.
struct MergeVideoItem {
    QString fileName;
    QString path;
    std::chrono::microseconds duration{0};  // zero when the metadata had none
    QString sizeLabel;                      // empty when the metadata had no size
};

}  // namespace tolvane
