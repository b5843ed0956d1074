#pragma once

// One interpolation for every theme extension: each extension lists its colour (and real)
// members once, and `lerpFields` moves all of them.

#include "core/theme/color_lerp.h"

#include <array>
#include <span>

namespace tolvane {

template <typename T>
using ColorField = QColor T::*;

template <typename T>
using RealField = double T::*;

template <typename T>
T lerpFields(const T& a, const T& b, double t, std::span<const ColorField<T>> colors,
             std::span<const RealField<T>> reals = {})
{
    T out = a;
    for (const auto field : colors) {
        out.*field = lerpColor(a.*field, b.*field, t);
    }
    for (const auto field : reals) {
        out.*field = lerpDouble(a.*field, b.*field, t);
    }
    return out;
}

// An instance from ARGB values given in the order of the fields.
template <typename T, std::size_t N>
T fromArgbValues(const std::array<ColorField<T>, N>& colors, const std::array<QRgb, N>& values)
{
    T out{};
    for (std::size_t i = 0; i < N; ++i) {
        out.*colors[i] = QColor::fromRgba(values[i]);
    }
    return out;
}

template <typename T>
bool fieldsEqual(const T& a, const T& b, std::span<const ColorField<T>> colors,
                 std::span<const RealField<T>> reals = {})
{
    for (const auto field : colors) {
        if ((a.*field).rgba() != (b.*field).rgba()) {
            return false;
        }
    }
    for (const auto field : reals) {
        if (a.*field != b.*field) {
            return false;
        }
    }
    return true;
}

}  // namespace tolvane

namespace tolvane {

// Base of the colour-only theme extensions: construction from ARGB values, interpolation and
// equality over the fields the derived class lists in `fields()`.
template <typename Derived, std::size_t N>
struct ColorExtension {
    static Derived fromArgb(const std::array<QRgb, N>& values)
    {
        return fromArgbValues<Derived>(Derived::fields(), values);
    }

    // The receiver itself when other is absent.
    Derived lerp(const Derived* other, double t) const
    {
        const auto& self = static_cast<const Derived&>(*this);
        if (other == nullptr) {
            return self;
        }
        return lerpFields<Derived>(self, *other, t, Derived::fields());
    }

    bool operator==(const Derived& other) const
    {
        return fieldsEqual<Derived>(static_cast<const Derived&>(*this), other, Derived::fields());
    }
};

}  // namespace tolvane
