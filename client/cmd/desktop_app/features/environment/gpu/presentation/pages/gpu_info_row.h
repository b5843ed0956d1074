#pragma once

// One row of a GPU vendor card: a state mark, the label, the value and, when the row is not
// available and has one, the guide underneath (a hint and a "前往下载" link). The row follows what
// its card tells: a refreshed record sets its value, its state and its guide in place. Whether
// the row has a hint and a link is the row's own (the same for every record).

#include "core/widgets/binding/bound_part.h"
#include "features/environment/gpu/domain/models/gpu_environment.h"

#include <QWidget>

#include <functional>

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
    GpuInfoRow(const Follow& follow, std::function<GpuInfoRowSpec()> spec, bool last, QWidget* parent = nullptr);
};

} // namespace tolvane
