// A label that keeps the heights it measured answers as a plain label does, for every width and
// after every change of what its measure reads.

#include "core/widgets/text/measured_text_label.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tolvane {
namespace {

const QString kLong = QStringLiteral(
    "A description long enough to wrap onto several lines at the narrower widths, as a settings "
    "row's explanation does, 其中也有中文的说明文字。");

struct Change {
    const char* what;
    std::function<void(QLabel&)> apply;
};

// Both labels take each change in turn; after each, both are asked at each width, twice. The
// widths are as few as the answers kept, so each change meets the answers of the one before.
TEST(MeasuredTextLabel, AnswersAsAPlainLabelDoesAfterEveryChange)
{
    QFont bigger;
    bigger.setPixelSize(19);
    const std::vector<Change> changes = {
        {"as built", [](QLabel&) {}},
        {"word wrap", [](QLabel& l) { l.setWordWrap(true); }},
        {"longer text", [](QLabel& l) { l.setText(kLong + kLong); }},
        {"font", [&bigger](QLabel& l) { l.setFont(bigger); }},
        {"margin", [](QLabel& l) { l.setMargin(7); }},
        {"indent", [](QLabel& l) { l.setIndent(11); }},
        {"frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); l.setLineWidth(3); }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(5, 9, 13, 2); }},
        {"alignment", [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
        {"minimum size", [](QLabel& l) { l.setMinimumSize(260, 90); }},
        {"maximum width", [](QLabel& l) { l.setMaximumWidth(180); }},
        {"markup", [](QLabel& l) { l.setTextFormat(Qt::RichText); l.setText(QStringLiteral("<b>bold</b> ") + kLong); }},
        {"back to plain", [](QLabel& l) { l.setTextFormat(Qt::PlainText); }},
        {"selectable", [](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
        {"not selectable", [](QLabel& l) { l.setTextInteractionFlags(Qt::NoTextInteraction); }},
        {"no wrap", [](QLabel& l) { l.setWordWrap(false); }},
        {"a picture", [](QLabel& l) { QPixmap p(40, 70); p.fill(Qt::red); l.setPixmap(p); }},
        {"text again", [](QLabel& l) { l.setText(kLong); l.setWordWrap(true); }},
        {"empty", [](QLabel& l) { l.setText(QString()); }},
    };
    MeasuredTextLabel measured(kLong);
    QLabel plain(kLong);
    for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
        label->setTextFormat(Qt::PlainText);
    }
    for (const Change& change : changes) {
        change.apply(measured);
        change.apply(plain);
        for (int round = 0; round < 2; ++round) {
            for (const int width : {-1, 40, 121, 300}) {
                EXPECT_EQ(measured.heightForWidth(width), plain.heightForWidth(width))
                    << change.what << ", width " << width << ", round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
