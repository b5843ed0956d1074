#pragma once

// One row of a GPU vendor card: a state mark, the label, the value and, when the row is not
// available and has one, the guide underneath (a hint and a "前往下载" link).

#include "features/environment/gpu/domain/models/gpu_environment.h"

#include <QWidget>

namespace tolvane {

struct GpuInfoRowSpec {
    QString label;
    QString value;
    GpuInfoState state = GpuInfoState::unavailable;
    QString hint;    // may be empty
    QString link;    // may be empty
};

class GpuInfoRow : public QWidget {
    Q_OBJECT
public:
    explicit GpuInfoRow(const GpuInfoRowSpec& spec, bool last, QWidget* parent = nullptr);
};

} // namespace tolvane
