#pragma once

// The centre-logo box of the QR pages: 80 high with an add-photo prompt while no logo is set,
// 120 high with the logo fitted in 80 × 80 and a close badge once one is, both built once and
// shown by `setLogo`. A tap anywhere runs `onTap` (choose a logo, or remove the one set).

#include "core/widgets/cards/tappable_card.h"

#include <QString>

class QLabel;

#include <functional>
#include <optional>

namespace tolvane {

class QrLogoBox : public TappableCard {
    Q_OBJECT
public:
    QrLogoBox(std::optional<QString> logoPath, const QString& addText, std::function<void()> onTap,
              QWidget* parent = nullptr);

    // Shows the prompt, or the logo at `logoPath` (read off the UI thread), in place.
    void setLogo(std::optional<QString> logoPath);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showLogo(std::optional<QString> logoPath);

    QWidget* prompt_ = nullptr;
    QWidget* logo_ = nullptr;
    QLabel* image_ = nullptr;
    std::optional<QString> path_;
    int load_ = 0;  // the logo read last; an older read shows nothing
};

}  // namespace tolvane
