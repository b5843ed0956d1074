/*
 * Has a screen reader hear a slider's setting instead of its thumb step. speakSlider stores, per
 * slider, the setting's range and text in one shared table and registers an accessibility factory
 * on its first call. The factory answers for sliders found in that table, and the interface it
 * makes looks its entry up again at each question, so a later speakSlider call on the same slider
 * takes effect without a new interface.
 */
#include "core/widgets/input/spoken_slider.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHash>

#include <cmath>

namespace tolvane {

namespace {

// The sliders told how to read their value; each leaves as it is destroyed.
QHash<const QObject*, SpokenSliderValue>& spokenSliders()
{
    static QHash<const QObject*, SpokenSliderValue> sliders;
    return sliders;
}

class SpokenSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpokenSliderAccessible(QAbstractSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    // Qt asks here for the numeric side of the slider; without this cast the value methods below
    // would not be reached.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Value) {
            return QAccessibleWidget::text(type);
        }
        const SpokenSliderValue spoken = value();
        return spoken.text ? spoken.text() : QString::number(valueAt(slider()->value()));
    }
    QVariant currentValue() const override { return valueAt(slider()->value()); }
    // A number between two steps goes to the nearest one: on 12 to 96 in 28 steps, 37 lands on
    // step 8 and reads back as 36. QAbstractSlider bounds a step outside its range.
    void setCurrentValue(const QVariant& value) override { slider()->setValue(stepAt(value.toDouble())); }
    QVariant maximumValue() const override { return valueAt(slider()->maximum()); }
    QVariant minimumValue() const override { return valueAt(slider()->minimum()); }
    QVariant minimumStepSize() const override
    {
        // The absolute difference keeps the step positive when the setting falls as the thumb
        // rises (min above max).
        return std::abs(valueAt(slider()->minimum() + slider()->singleStep()) - valueAt(slider()->minimum()));
    }

private:
    QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(widget()); }
    SpokenSliderValue value() const { return spokenSliders().value(object()); }
    // The setting's value at a step of the thumb, and the step nearest a value.
    double valueAt(int step) const
    {
        const SpokenSliderValue spoken = value();
        const int steps = slider()->maximum() - slider()->minimum();
        // Equal ends mean the step is the setting itself; an empty slider range takes the same way
        // out, which also avoids dividing by zero.
        if (spoken.min == spoken.max || steps <= 0) {
            return step;
        }
        return spoken.min + (spoken.max - spoken.min) * (step - slider()->minimum()) / steps;
    }
    int stepAt(double setting) const
    {
        const SpokenSliderValue spoken = value();
        const int steps = slider()->maximum() - slider()->minimum();
        if (spoken.min == spoken.max || steps <= 0) {
            return int(std::lround(setting));
        }
        return slider()->minimum() + int(std::lround((setting - spoken.min) / (spoken.max - spoken.min) * steps));
    }
};

QAccessibleInterface* spokenSliderAccessible(const QString&, QObject* object)
{
    auto* slider = qobject_cast<QAbstractSlider*>(object);
    // Null for a slider not in the table leaves it to Qt's other factories.
    if (slider != nullptr && spokenSliders().contains(object)) {
        return new SpokenSliderAccessible(slider);
    }
    return nullptr;
}

}  // namespace

void speakSlider(QAbstractSlider* slider, const QString& name, SpokenSliderValue value)
{
    static const bool installed = [] {
        QAccessible::installFactory(spokenSliderAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    slider->setAccessibleName(name);
    // Looked up before the insert, so that a repeated call replaces the entry without connecting a
    // second removal. The insert in turn precedes the query below, which may itself make the
    // interface and needs the entry to get the right one.
    const bool known = spokenSliders().contains(slider);
    spokenSliders().insert(slider, std::move(value));
    if (!known) {
        QObject::connect(slider, &QObject::destroyed, [slider] { spokenSliders().remove(slider); });
        // An interface made before (by an event while a screen reader listened) reads the thumb's
        // step: it is dropped, so that the next question makes the one that reads the setting.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(slider);
        if (made != nullptr && dynamic_cast<SpokenSliderAccessible*>(made) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
}

}  // namespace tolvane
