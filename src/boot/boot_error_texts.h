#pragma once

#include "app/reporting/exception_service.h"
#include "app/text/language.h"

#include <QUrl>

#include <span>

// These texts are built in, since the language tables may be what failed.
namespace Crovask::BootScene
{
using LoggedException = App::ExceptionService::LoggedException;

/// The device's language when the game supports it, else English.
App::ZVSystemLanguage GetZVSystemLanguage();

/// The apology that players see.
std::string GetErrorMessageText(App::ZVSystemLanguage language);
std::string GetSupportButtonText();

/// The error itself, for developers, with long paths made breakable.
std::string RawErrorText(const LoggedException& error);

/// A link that opens a mail to the support address, with all the errors in its body.
QUrl ErrorReportMail(std::span<const LoggedException> errors);
}
