#pragma once

// The frame of the full pages that show one OCR result or one of its lists whole: an app bar
// with the back button, the title and, when the page has a copy text, a copy button; the body
// fills the rest. The page covers the window it is opened over and goes with its back button.
//
//   openOcrDetailPage(card, new LinesDetailPage(result.lines));

#include "features/plugin_settings/data/image/ocr_debug_records.h"
#include "features/vision/domain/ocr_result.h"

#include "core/widgets/text/themed_text.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class OcrDetailPage : public QWidget {
    Q_OBJECT
public:
    // Without a copy text the bar has no copy button; an empty text still has one.
    OcrDetailPage(const QString& key, const QString& title, std::optional<QString> copyText, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QToolButton* copyButton() const { return copy_; }
    const QString& title() const { return title_; }

protected:
    void setBody(QWidget* body);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void openOcrDetailPage(QWidget* from, OcrDetailPage* page);

    QString title_;
    QVBoxLayout* column_;
    QToolButton* back_;
    QToolButton* copy_ = nullptr;
};

// Shows the page over the whole window of `from` and keeps it as large as that window.
void openOcrDetailPage(QWidget* from, OcrDetailPage* page);

// A scrolling list whose rows are made only as it scrolls near its end, a page of rows at a
// time, so a result of thousands of lines opens at once.
class LazyRowList : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 30;

    LazyRowList(int count, std::function<QWidget*(int)> makeRow, const QString& key, QWidget* parent = nullptr);

    int builtRows() const { return built_; }
    int count() const { return count_; }

private:
    void buildMoreIfNeeded();

    int count_;
    int built_ = 0;
    std::function<QWidget*(int)> makeRow_;
    QVBoxLayout* rows_;
};

// Success from 0.9, warning from 0.7, else error (a value that is not a number too).
ColorFn confidenceColour(double confidence);
// A small rounded label: the text in `text` on `fill`.
QWidget* ocrChip(const QString& label, TextLookFn text, ColorFn fill, const QString& key = {});
// The index in bold on a small square in the primary container colours.
QWidget* ocrIndexBadge(int index);
// The confidence as a percent in its band's colour, on that colour at 10 %.
QWidget* ocrConfidenceChip(double confidence, const QString& key = {});
// The small chip in the primary container colours that marks an inline formula.
QWidget* ocrInlineChip(const QString& key);
// `look` in a monospace family, for LaTeX.
TextLookFn ocrMonospaceLook(TextLookFn look);
// A full-width box in the surface's container colour holding `content`.
QWidget* ocrTintedBlock(QWidget* content);
// The text, selectable, wrapping.
QLabel* ocrSelectableText(const QString& text, TextLookFn look, const QString& key = {});

// The result's lists in the shape the copy actions read.
OcrResult copySourceOf(const OcrResultRecord& result);

// A result holding only one list, for the pages given only that list.
template <typename Record>
OcrResultRecord resultWith(QList<Record> OcrResultRecord::*list, const QList<Record>& items)
{
    OcrResultRecord result;
    result.*list = items;
    return result;
}

} // namespace tolvane
