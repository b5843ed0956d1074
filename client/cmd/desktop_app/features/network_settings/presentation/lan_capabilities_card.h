#pragma once

// What the LAN channel carries now: one line per capability that is on (file sharing, compute,
// knowledge search, analysis-asset sync). With none on it is hidden and takes no space. Its lines
// are built once; a change of what is on shows and hides them in place.

#include <QWidget>

#include <array>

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

    void setCapabilities(Capabilities capabilities);
    int itemCount() const { return items_; }

private:
    int items_ = 0;
    std::array<QWidget*, 4> lines_{};
};

} // namespace tolvane
