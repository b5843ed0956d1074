#pragma once

// The search of a tool catalogue page: the scope that holds the query, the matching rule and the
// search field.

#include <QLineEdit>
#include <QList>
#include <QWidget>

#include <functional>

namespace tolvane {

struct ToolCatalogEntry {
    bool isToolCard = true;  // other views always stay
    QString title;
    QString description;
};

// The query as matched: trimmed and lower-cased (locale-independent).
QString normalizedToolQuery(const QString& query);
// The indices of the entries a section shows for a normalized query: all of them for an empty
// query or a section title that contains it, else the non-cards and the cards whose title or
// description contains it.
QList<int> visibleToolIndices(const QString& normalizedQuery, const QString& sectionTitle,
                              const QList<ToolCatalogEntry>& entries);

// Holds the query above a catalogue page; sections below it re-filter when it changes.
class ToolCatalogSearchScope : public QWidget {
    Q_OBJECT

public:
    explicit ToolCatalogSearchScope(QWidget* parent = nullptr);

    QString query() const { return query_; }
    void setQuery(const QString& query);

    // The nearest scope's normalized query; empty without a scope.
    static QString queryOf(const QWidget* context);
    static ToolCatalogSearchScope* scopeOf(const QWidget* context);
    // The tools of a section that the nearest scope lets through.
    static QList<QWidget*> visibleTools(const QWidget* context, const QString& sectionTitle,
                                        const QList<QWidget*>& tools);

signals:
    void queryChanged();

private:
    QString query_;
};

// A single-line search field in an outlined box, with a search symbol before and a sliders
// symbol after the text (decoration only), followed by 24 of space.
class ToolCatalogSearchField : public QWidget {
    Q_OBJECT

public:
    ToolCatalogSearchField(const QString& hintText, const QString& key,
                           std::function<void(const QString&)> onChanged,
                           QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
};

}  // namespace tolvane
