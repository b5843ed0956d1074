#pragma once

// The built-in image-text model behind the visual index and image search: a card that shows
// whether it is prepared and prepares it, over the one preparation panel with image search as its
// only task. It keeps its own owner, so its preparation is its own.
//
//   layout->addWidget(new VisionModelCard(scope, this));

#include "features/preparation/domain/preparation_owner.h"

#include <QWidget>

namespace tolvane {

class PreparationPanel;
class ProviderContainer;

class VisionModelCard : public QWidget {
    Q_OBJECT
public:
    explicit VisionModelCard(ProviderContainer& scope, QWidget* parent = nullptr);

    PreparationPanel* panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreparationOwner owner_;
    PreparationPanel* panel_;
};

} // namespace tolvane
