#pragma once

// A rounded card whose outline is drawn half a point inside its bounds, so a 1-point border sits
// fully on the widget's pixels. Its look (fill, border, radius) comes from the theme in force at
// paint time; its children are laid out by whoever owns it.
//
//   auto* card = new InsetOutlinedBox([](const ThemeData& t) {
//       return TintedBox::Look{t.colorScheme.surface, {t.colorScheme.outlineVariant, 1}, 16};
//   });

#include "core/widgets/cards/tinted_box.h"

#include <QWidget>

namespace tolvane {

class InsetOutlinedBox : public QWidget {
public:
    explicit InsetOutlinedBox(TintedBox::LookFn look, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TintedBox::LookFn look_;
};

} // namespace tolvane
