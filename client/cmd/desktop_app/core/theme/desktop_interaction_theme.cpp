/*
 * Picks the border for a control's states, and interpolates and compares the interaction settings
 * through two member lists that both operations share.
 */
#include "core/theme/desktop_interaction_theme.h"

#include "core/theme/field_lerp.h"

namespace tolvane {

namespace {

using D = DesktopInteractionTheme;
// A new colour member must be added here, and a new real one below. One left out would keep the
// receiver's value during interpolation and be ignored by equality.
constexpr std::array<QColor D::*, 4> colorFields = {&D::focusColor, &D::selectedFill,
                                                    &D::selectedOutline, &D::mutedIcon};
constexpr std::array<double D::*, 4> realFields = {&D::hoverOpacity, &D::pressedOpacity,
                                                   &D::focusWidth, &D::focusGap};

}  // namespace

BorderSide DesktopInteractionTheme::focusBorderFor(InteractionStates states,
                                                   const QColor& unfocusedColor,
                                                   double unfocusedWidth) const
{
    // The states are a bit mask: hovered with focused is 3, and 3 & 2 is non-zero, so the ring
    // wins; hovered with pressed is 5, which gives 0.
    if (states & static_cast<unsigned>(InteractionState::focused)) {
        return BorderSide{focusColor, focusWidth};
    }
    return BorderSide{unfocusedColor, unfocusedWidth};
}

DesktopInteractionTheme DesktopInteractionTheme::lerp(const DesktopInteractionTheme* other,
                                                      double t) const
{
    if (other == nullptr) {
        return *this;
    }
    return lerpFields<D>(*this, *other, t, colorFields, realFields);
}

bool DesktopInteractionTheme::operator==(const DesktopInteractionTheme& other) const
{
    return fieldsEqual<D>(*this, other, colorFields, realFields);
}

}  // namespace tolvane
