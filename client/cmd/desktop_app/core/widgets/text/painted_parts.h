#pragma once

// Parts of a row a user only reads, drawn by the row itself: a glyph as glyphLabel draws it, plain
// text as themedLabel draws it, and text cut to its lines as themedElidedLabel draws it, in the same
// pixels and placed by the row's layout as those labels are. Every widget under the window's style
// sheet holds that sheet's rules and caches of its own (some 7 KB each), and a list of thousands of
// rows holds thousands of them: a row draws what nobody acts on, and keeps widgets for what a user
// acts on (its buttons), so that Tab, the focus order and the screen reader see them as before. A
// row that draws its parts names what they say in its own accessible name.
//
// The row holds its parts and gives its layout an item of each (a layout built again takes new
// items); a TintedBox draws them and reads their looks again on a theme change (drawParts):
//
//   name_(this, file.name, 2, styleLook(&TextTheme::bodyMedium, onSurface())),   // a card's member
//   text->addItem(name_.item());
//   drawParts({&name_});

#include "core/widgets/text/themed_text.h"

#include <QRect>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QLayoutItem;
class QPainter;
class QWidget;

namespace tolvane {

class PaintedPart {
public:
    virtual ~PaintedPart() = default;
    PaintedPart(const PaintedPart&) = delete;
    PaintedPart& operator=(const PaintedPart&) = delete;

    // A new item for the row's layout, which owns it; it places this part where it stands.
    QLayoutItem* item();
    QRect geometry() const { return geometry_; }
    // Draws the part where its layout placed it, clipped there as the label's own widget was.
    void paint(QPainter& painter) const;
    // Reads the part's look in the theme in force where its row is; true when it measures otherwise.
    virtual bool restyle() { return false; }

protected:
    explicit PaintedPart(QWidget* host) : host_(host) {}
    // A part of one size, as a widget of a fixed size.
    PaintedPart(QWidget* host, QSize fixed) : host_(host), fixed_(fixed) {}

    QWidget* host() const { return host_; }
    // Inside the part's geometry, the painter's origin at its top left.
    virtual void paintInside(QPainter& painter) const = 0;
    // What the layout item of the label the part stands for answers.
    virtual QSize sizeHint() const { return fixed_; }
    virtual QSize minimumSize() const { return fixed_; }
    virtual QSize maximumSize() const;
    virtual bool hasHeightForWidth() const { return false; }
    virtual int heightForWidth(int width) const;
    // The part measures otherwise now: the row's layouts measure it again, and it is drawn again.
    void remeasure();

private:
    friend class PlacedPart;
    friend void restyleParts(const std::vector<PaintedPart*>& parts);
    QWidget* host_;
    QSize fixed_;
    QRect geometry_;
};

// Reads the parts' looks again, and draws them again, measured again if their looks measure otherwise.
void restyleParts(const std::vector<PaintedPart*>& parts);

// A glyph of the icon font on its own, as glyphLabel draws it: a fixed square, greyed while its row
// is disabled.
class PaintedGlyph final : public PaintedPart {
public:
    PaintedGlyph(QWidget* host, QString glyph, double size, ColorFn color);

protected:
    void paintInside(QPainter& painter) const override;

private:
    QString glyph_;
    double size_;
    ColorFn color_;
};

// Plain text, word-wrapped, as themedLabel draws and measures it.
class PaintedText final : public PaintedPart {
public:
    PaintedText(QWidget* host, QString text, TextLookFn look);

    const QString& text() const { return text_; }
    bool restyle() override;

protected:
    void paintInside(QPainter& painter) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    // The text's bounds wrapped at `width`; at no width given, at the width a label would choose.
    QSize sizeForWidth(int width) const;

    QString text_;
    TextLookFn lookOf_;
    TextLook look_;
    // A label keeps its hints until its text or look changes; its height for a width is asked many
    // times over in one layout pass.
    mutable std::optional<QSize> hint_;
    mutable std::optional<QSize> least_;
    mutable std::optional<std::pair<int, int>> heightAt_;
};

// Plain text in at most so many lines, the last cut with an ellipsis, as themedElidedLabel draws
// and measures it.
class PaintedElidedText final : public PaintedPart {
public:
    PaintedElidedText(QWidget* host, QString text, int maxLines, TextLookFn look);

    const QString& text() const { return text_; }
    void setMaxLines(int maxLines);
    // The lines as drawn at a width.
    QStringList linesAt(int width) const;
    bool restyle() override;

protected:
    void paintInside(QPainter& painter) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QString text_;
    int maxLines_;
    TextLookFn lookOf_;
    TextLook look_;
    int lineSpacing_ = 0;
    mutable std::optional<std::pair<int, QStringList>> linesAt_;
};

}  // namespace tolvane
