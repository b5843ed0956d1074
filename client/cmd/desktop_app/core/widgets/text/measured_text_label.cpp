#include "core/widgets/text/measured_text_label.h"

#include <QMovie>
#include <QPicture>

namespace tolvane {

bool MeasuredTextLabel::measuresPlainText() const
{
    // A text document lays out markup and text that can be selected or edited; a picture or a
    // movie has a size of its own; a shortcut shown in the text depends on the style's hint.
    constexpr Qt::TextInteractionFlags documentInteraction =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return textFormat() == Qt::PlainText && !(textInteractionFlags() & documentInteraction)
        && pixmap().isNull() && picture().isNull() && movie() == nullptr && buddy() == nullptr
        && !text().isEmpty();
}

MeasuredTextLabel::Measured MeasuredTextLabel::measuredNow(int width) const
{
    return Measured{width,         text(),   font(),       alignment(),       wordWrap(), margin(),
                    indent(),      frameWidth(), contentsMargins(), minimumSize(), maximumWidth()};
}

int MeasuredTextLabel::heightForWidth(int width) const
{
    if (!measuresPlainText()) {
        return QLabel::heightForWidth(width);
    }
    Measured now = measuredNow(width);
    for (const Answer& answer : answers_) {
        if (answer.height >= 0 && answer.measured == now) {
            return answer.height;
        }
    }
    const int height = QLabel::heightForWidth(width);
    answers_[next_] = Answer{std::move(now), height};
    next_ = (next_ + 1) % answers_.size();
    return height;
}

}  // namespace tolvane
