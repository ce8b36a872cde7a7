#pragma once

#include "server/backend/backend_settings.h"

#include <string>

namespace Crovask::Server::Backend
{
/// Sends the backend's mails: through the SMTP server of the settings, or, when none is set, as one file a mail in
/// the outbox folder (owner-only, since a mail may carry a recovery code). Never logs what a mail says.
class Mailer
{
public:
    explicit Mailer(MailSettings settings);

    /// `to` must be a checked address. Failures are logged, not thrown: the caller's answer does not depend on them.
    void Send(const std::string& to, const std::string& subject, const std::string& body);

private:
    std::string Compose(const std::string& to, const std::string& subject, const std::string& body) const;
    void WriteToOutbox(const std::string& message);
    void SendBySmtp(const std::string& to, const std::string& message);

    MailSettings _settings;
};

/// Reads mail.json of the data folder, when there is one: {"Host": ..., "Port": 25, "From": ...}. The outbox is the
/// data folder's "outbox".
MailSettings ReadMailSettings(const std::filesystem::path& dataFolder);
}
