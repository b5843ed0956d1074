#pragma once

// What the LAN channel carries now: one line per capability that is on (file sharing, compute,
// knowledge search, analysis-asset sync). With none on it takes no space.

#include <QWidget>

namespace tolvane {

class LanCapabilitiesCard : public QWidget {
    Q_OBJECT
public:
    struct Capabilities {
        bool fileSharing = false;
        bool shareCompute = false;
        bool shareKnowledge = false;
        bool shareAnalysisAssetSync = false;
    };
    explicit LanCapabilitiesCard(Capabilities capabilities, QWidget* parent = nullptr);

    int itemCount() const { return items_; }

private:
    int items_ = 0;
};

} // namespace tolvane
