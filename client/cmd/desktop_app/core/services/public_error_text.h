#pragma once

// The text a screen shows for a caught error, without the protocol headers (the rest is in
// public_error_message.h): an error of the app's own raised with a text of the tables
// (shownError, or a message worded by tr()) gives that text in the language in force, a public
// failure its fixed message with the diagnostic id, and anything else the internal failure's
// message with its id. The error's own text is never shown otherwise.
//
//   catch (...) { error_->setText(publicErrorMessage(std::current_exception())); }

#include <QString>

#include <exception>

namespace tolvane {

QString publicErrorMessage(std::exception_ptr error);
QString publicErrorMessage(const std::exception& error);

}  // namespace tolvane
