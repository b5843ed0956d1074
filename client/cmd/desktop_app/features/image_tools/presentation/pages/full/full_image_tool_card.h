#pragma once

// A catalogue card: the tool's icon on its category's accent, the title over the description,
// and the badge in the top-right corner ("NEW", "HOT", "Full" and others in their colours). The
// title and the description are shown whole, on as many lines as they take (broken between words
// where a word fits), the description on two lines at least. A card asks for the height its texts
// need (heightForWidth), so a grid of them grows where a text wraps. Both cards paint texts they
// keep, worded anew on a switch of language.

#include "features/image_tools/presentation/pages/full/image_tool_catalogue.h"

#include "core/widgets/cards/tappable_card.h"

namespace tolvane {

class FullImageToolCard : public TappableCard {
    Q_OBJECT
public:
    FullImageToolCard(ImageToolItem tool, QColor color, std::function<void()> onTap, QWidget* parent = nullptr);

    const ImageToolItem& tool() const { return tool_; }

    // The lines a card of `width` shows.
    struct Texts {
        QStringList title;
        QStringList description;
    };
    Texts textsAt(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    static QColor badgeForeground(const QString& badge, const ThemeData& theme);
    static QColor badgeBackground(const QString& badge, const ThemeData& theme);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QFont bodyFont() const;
    // The height of the text column for `texts` (two description lines at least).
    int blockHeight(const Texts& texts) const;

    ImageToolItem tool_;
    QColor color_;
};

// One of the quick actions above the catalogue: its icon on a tint of its colour and its label,
// on two lines (broken between words) where one is too narrow for it.
class ImageToolQuickActionCard : public TappableCard {
    Q_OBJECT
public:
    ImageToolQuickActionCard(ImageToolQuickAction action, QString label, double width, std::function<void()> onTap,
                             QWidget* parent = nullptr);

    // The label's lines on a card of `width`.
    QStringList labelLinesAt(int width) const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    ImageToolQuickAction action_;
    QString label_;
};

}  // namespace tolvane
