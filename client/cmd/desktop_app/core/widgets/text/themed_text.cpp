#include "core/widgets/text/themed_text.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/inked_label.h"
#include "core/widgets/theme/theme_watch.h"

#include <QBoxLayout>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace tolvane {

namespace {

void applyLook(InkedLabel* label, const TextLook& look, const std::optional<QString>& frame)
{
    if (label->font() != look.font) {
        label->setFont(look.font);
    }
    label->setInk(look.color, frame);
}

}  // namespace

void setLabelColor(QLabel* label, const QColor& color)
{
    const QString sheet = color.isValid() ? QStringLiteral("color: %1;").arg(cssColor(color)) : QString();
    if (label->styleSheet() != sheet) {
        // A sheet of its own makes the label fall back to the application font: keep the one it shows.
        const QFont font = label->font();
        label->setStyleSheet(sheet);
        label->setFont(font);
    }
}

QLabel* themedLabel(const QString& text, TextLookFn look, const QString& key)
{
    return themedFramedLabel(text, std::move(look), nullptr, key);
}

namespace {

// The look a themed label is drawn in, held by the label, so that it can be given another.
class HeldLook final : public QObject {
public:
    HeldLook(InkedLabel* label, TextLookFn look, SheetFn frame) : QObject(label), label_(label), look_(std::move(look)), frame_(std::move(frame))
    {
    }
    void apply() const
    {
        const ThemeData& theme = themeOf(label_);
        applyLook(label_, look_(theme), frame_ ? std::optional<QString>(frame_(theme)) : std::nullopt);
    }
    void setLook(TextLookFn look)
    {
        look_ = std::move(look);
        apply();
    }

private:
    InkedLabel* label_;
    TextLookFn look_;
    SheetFn frame_;
};

}  // namespace

QLabel* themedFramedLabel(const QString& text, TextLookFn look, SheetFn frame, const QString& key)
{
    auto* label = new InkedLabel(text);
    label->setObjectName(key);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* held = new HeldLook(label, std::move(look), std::move(frame));
    watchTheme(label, [held] { held->apply(); });
    held->apply();
    return label;
}

void setThemedLook(QLabel* label, TextLookFn look)
{
    for (QObject* child : label->children()) {
        if (auto* held = dynamic_cast<HeldLook*>(child)) {
            held->setLook(std::move(look));
            return;
        }
    }
}

namespace {

// The layout's item of an aligned wrapping label: it asks the label's height for the width the
// layout has, so it places the label at a width that takes as many lines: its text's one-line
// width while that fits, else the whole width. Where it fits, the label stands where an aligned
// label of that width stood, its text drawn as before; once it wraps, its lines are aligned.
class AlignedTextItem final : public QWidgetItem {
public:
    AlignedTextItem(QLabel* label, Qt::Alignment placement)
        : QWidgetItem(label), label_(label), placement_(placement), oneLine_(label->alignment())
    {
        const Qt::Alignment vertical = placement & Qt::AlignVertical_Mask;
        wrapped_ = (placement & Qt::AlignHorizontal_Mask) | (vertical ? vertical : Qt::AlignVCenter);
    }

    void setGeometry(const QRect& rect) override
    {
        const int oneLine = oneLineWidth();
        const int width = std::min(rect.width(), oneLine);
        const int height = (placement_ & Qt::AlignVertical_Mask) ? std::min(rect.height(), label_->heightForWidth(width))
                                                                 : rect.height();
        const Qt::Alignment inText = width < oneLine ? wrapped_ : oneLine_;
        if (label_->alignment() != inText) {
            label_->setAlignment(inText);
        }
        // Placed as a layout places an aligned item, to the pixel.
        const Qt::Alignment side = QStyle::visualAlignment(label_->layoutDirection(), placement_);
        int x = rect.x();
        if (side & Qt::AlignRight) {
            x += rect.width() - width;
        } else if (!(side & Qt::AlignLeft)) {
            x += (rect.width() - width) / 2;
        }
        int y = rect.y();
        if (placement_ & Qt::AlignBottom) {
            y += rect.height() - height;
        } else if (!(placement_ & Qt::AlignTop)) {
            y += (rect.height() - height) / 2;
        }
        QWidgetItem::setGeometry(QRect(x, y, width, height));
    }

private:
    // As the label measures its text for its size hint, on one line.
    int oneLineWidth() const
    {
        if (label_->textFormat() == Qt::RichText
            || (label_->textFormat() == Qt::AutoText && Qt::mightBeRichText(label_->text()))) {
            return label_->sizeHint().width();
        }
        const Qt::Alignment side = QStyle::visualAlignment(label_->layoutDirection(), oneLine_);
        const int flags = int(side & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextWordWrap;
        const QRect text = label_->fontMetrics().boundingRect(0, 0, QWIDGETSIZE_MAX / 4, QWIDGETSIZE_MAX / 4, flags,
                                                              label_->text());
        const QMargins margins = label_->contentsMargins();
        return text.width() + 2 * label_->margin() + margins.left() + margins.right();
    }

    QLabel* label_;
    Qt::Alignment placement_;
    Qt::Alignment oneLine_;
    Qt::Alignment wrapped_;
};

}  // namespace

QLabel* addAlignedText(QBoxLayout* layout, QLabel* label, Qt::Alignment alignment, int stretch)
{
    // Added as any widget first, so that it is taken in and shown as the layout shows its
    // children; then its item is swapped for one that places it.
    layout->addWidget(label, stretch);
    const int index = layout->indexOf(label);
    delete layout->takeAt(index);
    layout->insertItem(index, new AlignedTextItem(label, alignment));
    layout->setStretch(index, stretch);
    return label;
}

namespace {

// The look an elided label is drawn in, held by the label, so that it can be given another.
class HeldElidedLook final : public QObject {
public:
    HeldElidedLook(ElidedLabel* label, TextLookFn look) : QObject(label), label_(label), look_(std::move(look)) {}
    void apply() const
    {
        const TextLook look = look_(themeOf(label_));
        label_->setFont(look.font);
        label_->setColor(look.color);
    }
    void setLook(TextLookFn look)
    {
        look_ = std::move(look);
        apply();
    }

private:
    ElidedLabel* label_;
    TextLookFn look_;
};

}  // namespace

ElidedLabel* themedElidedLabel(const QString& text, int maxLines, TextLookFn look, const QString& key)
{
    auto* label = new ElidedLabel(text, maxLines);
    label->setObjectName(key);
    auto* held = new HeldElidedLook(label, std::move(look));
    watchTheme(label, [held] { held->apply(); });
    held->apply();
    return label;
}

void setThemedLook(ElidedLabel* label, TextLookFn look)
{
    for (QObject* child : label->children()) {
        if (auto* held = dynamic_cast<HeldElidedLook*>(child)) {
            held->setLook(std::move(look));
            return;
        }
    }
}

TextLookFn styleLook(TextStyle TextTheme::*style, ColorFn color, double opacity,
                     std::optional<int> weight)
{
    return [style, color, opacity, weight](const ThemeData& theme) {
        TextStyle bar = theme.textTheme.*style;
        if (weight) {
            bar.weight = *weight;
        }
        const QColor c = color(theme);
        return TextLook{fontFor(theme, bar), scaledAlpha(c, opacity)};
    };
}

TextLookFn sizeLook(double size, int weight, ColorFn color, double opacity)
{
    return [size, weight, color, opacity](const ThemeData& theme) {
        const QColor c = color(theme);
        return TextLook{fontFor(theme, TextStyle{size, weight}), scaledAlpha(c, opacity)};
    };
}

ColorFn onSurface()
{
    return [](const ThemeData& theme) { return theme.colorScheme.onSurface; };
}

ColorFn onSurfaceVariant()
{
    return [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; };
}

}  // namespace tolvane
