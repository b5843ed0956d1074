#pragma once

// A view of the language-resources tab: it shows one language's data and reloads for another.

#include <QString>
#include <QWidget>

namespace tolvane {

class LanguageView : public QWidget {
    Q_OBJECT
public:
    explicit LanguageView(QString language, QWidget* parent = nullptr) : QWidget(parent), language_(std::move(language))
    {
    }

    // The rows of a list of the language left that wait, out of sight, for the items of the next
    // one chosen: another language's list takes the rows of the one left (KeyedWidgets' reuse).
    static constexpr int kRowsKeptForAnotherLanguage = 32;

    const QString& language() const { return language_; }
    void setLanguage(const QString& language)
    {
        if (language == language_)
            return;
        language_ = language;
        languageChanged();
    }

protected:
    // Watch the data of the new language and show it.
    virtual void languageChanged() = 0;

private:
    QString language_;
};

} // namespace tolvane
