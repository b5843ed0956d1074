#include "core/theme/silent_glyph_labels.h"

#include "core/theme/app_icons.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>

namespace tolvane {

namespace {

class GlyphLabelInterface : public QAccessibleWidget {
public:
    explicit GlyphLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::Graphic) {}

    QAccessible::Role role() const override
    {
        return showsGlyph() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name) {
            return QAccessibleWidget::text(kind);
        }
        if (!label()->accessibleName().isEmpty()) {
            return label()->accessibleName();
        }
        return showsGlyph() ? QString() : label()->text();
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    bool showsGlyph() const { return isIconFont(label()->font()) && !label()->text().isEmpty(); }
};

QAccessibleInterface* glyphLabelInterface(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (label && isIconFont(label->font())) {
        return new GlyphLabelInterface(label);
    }
    return nullptr;
}

// A label is mostly given its glyph as text first and the icon font after; an interface made in
// between (a screen reader asks as the text is set) is the plain label's, which reads the text.
// It is dropped as the label takes the icon font, so the next question gets the glyph's.
class IconFontWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) {
            auto* label = qobject_cast<QLabel*>(watched);
            if (label && isIconFont(label->font())) {
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
                if (spoken && !dynamic_cast<GlyphLabelInterface*>(spoken)) {
                    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(spoken));
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool isIconFont(const QFont& font)
{
    static const QString family = iconFont(1).family();
    return font.family() == family;
}

void keepGlyphLabelsSilent()
{
    static const bool installed = [] {
        QAccessible::installFactory(glyphLabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
    static bool watching = false;
    if (!watching && qApp) {
        watching = true;
        qApp->installEventFilter(new IconFontWatch(qApp));
    }
}

} // namespace tolvane
