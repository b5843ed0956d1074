#pragma once

#include "core/labels/data_processing_boundary.h"

#include <QColor>
#include <QLabel>

#include <optional>

namespace tolvane {

// A small tag with the boundary's text in its colour on a 10 % fill.
class SourceBadge : public QLabel {
    Q_OBJECT

public:
    explicit SourceBadge(DataProcessingBoundary boundary, QWidget* parent = nullptr);

    // Another boundary, in place; the same one changes nothing.
    void setBoundary(DataProcessingBoundary boundary);

    static QString textFor(DataProcessingBoundary boundary);
    static QColor colorFor(DataProcessingBoundary boundary);

private:
    std::optional<DataProcessingBoundary> boundary_;
};

}  // namespace tolvane
