#pragma once

// The failure of a translation step. Failures of one kind are interchangeable: code that
// classifies a failure looks only at its kind.
//
//   throw TranslationFailure(TranslationFailureKind::expired);
//   errorMessage = translationFailureMessage(std::current_exception());

#include <QString>

#include <exception>

namespace tolvane {

enum class TranslationFailureKind { scope, selection, language, protocol, cancelled, expired, unknown };

class TranslationFailure : public std::exception {
public:
    explicit TranslationFailure(TranslationFailureKind kind) : kind_(kind) {}
    TranslationFailureKind kind() const { return kind_; }
    const char* what() const noexcept override;

private:
    TranslationFailureKind kind_;
};

QString translationFailureKindName(TranslationFailureKind kind);
// The built-in user text of a kind.
QString translationFailureDefaultText(TranslationFailureKind kind);

// The user text of any thrown value: a translation failure's kind text (looked up under
// "translation.failure.<kind>"), else the public message, which never shows raw error text.
QString translationFailureMessage(std::exception_ptr error);

// Whether `error` is a translation failure of `kind`.
bool isTranslationFailure(const std::exception_ptr& error, TranslationFailureKind kind);

} // namespace tolvane
