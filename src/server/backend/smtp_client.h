#pragma once

#include "server/backend/backend_settings.h"

#include <stop_token>
#include <string>

namespace Crovask::Server::Backend
{
/// Hands mails to the mail server of the settings through libcurl: TLS as the settings say, the server's certificate
/// and name checked, the login of the settings, and the settings' time-outs on every try.
class SmtpClient
{
public:
    explicit SmtpClient(MailSettings settings);

    /// Sends `message` (headers and body, lines ending in CRLF) to `to`, a checked address. Throws with words that
    /// may be logged: libcurl's name for what went wrong and the mail server's answer, never the address. A stop
    /// ends the try within about a second.
    void Send(const std::string& to, const std::string& message, std::stop_token stop) const;

private:
    MailSettings _settings;
};

/// Throws with one line saying why the mail server of the settings may not be used: an address that is not smtp://
/// or smtps://, mail in the clear to a host other than this machine, or a CA file that cannot be read.
void CheckMailServer(const MailSettings& settings);
}
