#pragma once

// The parts of the file detail's sections, built once and set in place as each read comes: a
// section (its title, then its rows in a fixed order, each made the first time it shows and kept
// after), an info row, a status row, a progress row, a failure notice of the kind in force, and a
// holder for a part built by a view shared with other screens (the quality badges, the index
// health card, the evidence list), made again only when what it shows changed.
//
//   auto* ocr = new FileDetailSection([] { return t("kb.file_detail.section.ocr"); }, QStringLiteral("kb_file_detail_ocr"));
//   ocr->row<FileDetailInfoRow>(kPages, true, [] { return new FileDetailInfoRow(...); })->setValue(pages);

#include "features/knowledge/domain/kb_file_enums.h"
#include "features/knowledge/presentation/common/kb_read_failure.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"

#include <QMargins>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace tolvane {

class ElidedLabel;
class ProgressLine;

// A titled section; its rows stand in the order of their slots, whichever of them are made.
class FileDetailSection : public QWidget {
public:
    FileDetailSection(std::function<QString()> title, const QString& key, int rows);

    // The row of `slot`, shown when `shown`: made by `make` the first time it is to show, then
    // kept; none when it was never made and is not to show.
    template <class Row, class Make>
    Row* row(int slot, bool shown, Make make)
    {
        QWidget*& held = slots_.at(static_cast<std::size_t>(slot));
        if (held == nullptr && !shown) {
            return nullptr;
        }
        if (held == nullptr) {
            held = make();
            const auto before = std::count_if(slots_.begin(), slots_.begin() + slot, [](const QWidget* w) { return w != nullptr; });
            column_->insertWidget(kFirstRow + static_cast<int>(before), held);
        }
        held->setVisible(shown);
        return static_cast<Row*>(held);
    }

    // Hides the row of `slot`, if it was made.
    void hideRow(int slot)
    {
        if (QWidget* held = slots_.at(static_cast<std::size_t>(slot))) {
            held->hide();
        }
    }

private:
    static constexpr int kFirstRow = 2;  // after the title and its gap
    QVBoxLayout* column_;
    std::vector<QWidget*> slots_;
};

// A label in its column and a value.
class FileDetailInfoRow : public QWidget {
public:
    explicit FileDetailInfoRow(std::function<QString()> label, const QString& key = {});
    void setValue(const QString& value);

private:
    ElidedLabel* value_;
};

// A label and a status badge in the status's colour.
class FileDetailStatusRow : public QWidget {
public:
    FileDetailStatusRow(std::function<QString()> label, const QString& key);
    void setStatus(FileProcessingStatus status, const QString& text);

private:
    QLabel* badge_;
    std::optional<FileProcessingStatus> status_;
};

// A bar under the values, and its percentage.
class FileDetailProgressRow : public QWidget {
public:
    explicit FileDetailProgressRow(const QString& key);
    void setValue(double value);

private:
    ProgressLine* bar_;
    QLabel* percent_;
};

// The read failure notice of the kind in force, none when there is none; each kind's notice is
// made the first time it shows.
class FileDetailFailureNotice : public QWidget {
public:
    explicit FileDetailFailureNotice(std::function<void()> retry, bool stretchBelow = false);
    void setFailure(std::optional<KBReadFailure> failure);

private:
    std::function<void()> retry_;
    QVBoxLayout* column_;
    std::map<KBReadFailure, QWidget*> notices_;
};

// A part another screen's view builds from a value, made again only when the value changed.
template <class Value>
class FileDetailRemadePart : public QWidget {
public:
    explicit FileDetailRemadePart(std::function<QWidget*(const Value&)> make, QMargins margins = {})
        : make_(std::move(make)), column_(columnLayout(this, margins, 0))
    {
    }
    void setValue(const Value& value)
    {
        if (part_ != nullptr && value_ == value) {
            return;
        }
        if (part_ != nullptr) {
            column_->removeWidget(part_);
            retireWidget(part_);
        }
        value_ = value;
        part_ = make_(*value_);
        column_->addWidget(part_);
    }

private:
    std::function<QWidget*(const Value&)> make_;
    QVBoxLayout* column_;
    std::optional<Value> value_;
    QWidget* part_ = nullptr;
};

} // namespace tolvane
