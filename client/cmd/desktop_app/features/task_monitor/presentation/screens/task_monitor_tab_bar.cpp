/*
 * Draws the tabs as checkable buttons and keeps one index as the current one. Clicks and calls
 * from code both go through setCurrentIndex, which sets the checked state of the buttons and emits
 * currentChanged when the index really moved. The buttons paint themselves from that checked
 * state, the theme and their text.
 */
#include "features/task_monitor/presentation/screens/task_monitor_tab_bar.h"

#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace tolvane {

namespace {

constexpr int kTabHeight = 48;
constexpr double kGlyphSize = 20;
constexpr int kIndicatorHeight = 3;

class TabButton : public QAbstractButton {
public:
    TabButton(TaskMonitorTabBar::Tab tab, QWidget* parent) : QAbstractButton(parent), tab_(std::move(tab))
    {
        setObjectName(tab_.key);
        // The label is the button's text, which a switch of language words anew; it is painted and
        // spoken from there.
        setText(tab_.label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kTabHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        watchTheme(this, [this] { update(); });
    }

    // Glyph, gap, label and 32 of side room: a label 60 wide asks for 20 + 8 + 60 + 32 = 120.
    QSize sizeHint() const override
    {
        QFont font = labelFont();
        return {int(kGlyphSize) + 8 + QFontMetrics(font).horizontalAdvance(text()) + 32, kTabHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& colors = themeOf(this).colorScheme;
        const QColor color = isChecked() ? colors.primary : colors.onSurfaceVariant;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont font = labelFont();
        const int labelWidth = QFontMetrics(font).horizontalAdvance(text());
        const double contentWidth = kGlyphSize + 8 + labelWidth;
        // Glyph and label are centred as one block, and the underline spans that block rather than
        // the button. With a width of 200 and a label of 60 the block is 88 wide and starts at 56,
        // the label starts at 84 and the underline runs from 56 to 144.
        const double left = (width() - contentWidth) / 2;
        painter.setFont(iconFont(kGlyphSize));
        painter.setPen(color);
        painter.drawText(QRectF(left, (height() - kGlyphSize) / 2, kGlyphSize, kGlyphSize), Qt::AlignCenter, tab_.glyph);
        painter.setFont(font);
        painter.drawText(QRectF(left + kGlyphSize + 8, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.primary);
            painter.drawRoundedRect(QRectF(left, height() - kIndicatorHeight, contentWidth, kIndicatorHeight), 1.5, 1.5);
        }
    }

private:
    // Shared by sizeHint and paintEvent, so the width asked for and the width painted come from
    // the same font.
    QFont labelFont() const
    {
        QFont font = this->font();
        font.setPixelSize(int(themeOf(this).textTheme.titleSmall.size));
        font.setWeight(QFont::Medium);
        return font;
    }

    TaskMonitorTabBar::Tab tab_;
};

} // namespace

// Sets the checked button without emitting currentChanged, so the owner has to bring its own view
// to `current` itself.
TaskMonitorTabBar::TaskMonitorTabBar(QList<Tab> tabs, int current, QWidget* parent) : QWidget(parent), current_(current)
{
    setObjectName(QStringLiteral("task_monitor_tab_bar"));
    auto* layout = rowLayout(this, {0, 0, 0, 0}, 0);
    for (int i = 0; i < tabs.size(); ++i) {
        auto* button = new TabButton(tabs.at(i), this);
        button->setChecked(i == current);
        layout->addWidget(button);
        buttons_.append(button);
        connect(button, &QAbstractButton::clicked, this, [this, i] { setCurrentIndex(i); });
    }
}

void TaskMonitorTabBar::setCurrentIndex(int index)
{
    // Done before the early return on purpose: a click on the current tab has already unchecked
    // that button, as checkable buttons toggle, and this checks it again. With the return first,
    // the current tab would lose its underline.
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_.at(i)->setChecked(i == index);
    if (index == current_)
        return;
    // Stored before the signal, so a slot that asks currentIndex() gets the new tab.
    current_ = index;
    emit currentChanged(index);
}

} // namespace tolvane
