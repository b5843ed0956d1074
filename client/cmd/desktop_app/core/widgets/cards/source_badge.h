#pragma once

#include "core/labels/data_processing_boundary.h"

#include <QColor>
#include <QLabel>

namespace tolvane {

// A small tag with the boundary's text in its colour on a 10 % fill.
class SourceBadge : public QLabel {
    Q_OBJECT

public:
    explicit SourceBadge(DataProcessingBoundary boundary, QWidget* parent = nullptr);

    static QString textFor(DataProcessingBoundary boundary);
    static QColor colorFor(DataProcessingBoundary boundary);
};

}  // namespace tolvane
