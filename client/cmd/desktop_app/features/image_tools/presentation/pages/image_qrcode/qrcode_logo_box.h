#pragma once

// The centre-logo box of the QR pages: 80 high with an add-photo prompt while no logo is set,
// 120 high with the logo fitted in 80 × 80 and a close badge once one is. A tap anywhere runs
// `onTap` (choose a logo, or remove the one set).

#include "core/widgets/cards/tappable_card.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class QrLogoBox : public TappableCard {
    Q_OBJECT
public:
    QrLogoBox(std::optional<QString> logoPath, const QString& addText, std::function<void()> onTap,
              QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
