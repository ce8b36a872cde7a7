#pragma once

#include "server/backend/backend_settings.h"

#include <memory>
#include <string>

namespace Crovask::Server::Backend
{
class MailQueue;
class SmtpClient;

/// Sends the backend's mails: through the mail server of the settings, from a queue on a thread of its own, or, when
/// none is set, as one file a mail in the outbox folder (owner-only, since a mail may carry a recovery code). Never
/// logs what a mail says or whom it is for.
class Mailer
{
public:
    explicit Mailer(MailSettings settings);
    /// Waits for nothing but the try in flight, which a stop ends within about a second.
    ~Mailer();
    Mailer(const Mailer&) = delete;
    Mailer& operator=(const Mailer&) = delete;

    /// `to` must be a checked address. Failures are logged, not thrown: the caller's answer does not depend on them,
    /// and it never waits for the mail server.
    void Send(const std::string& to, const std::string& subject, const std::string& body);

private:
    std::string Compose(const std::string& to, const std::string& subject, const std::string& body) const;
    void WriteToOutbox(const std::string& message);

    MailSettings _settings;
    std::unique_ptr<SmtpClient> _smtp;
    // After the client, so that its thread ends before the client goes.
    std::unique_ptr<MailQueue> _queue;
};

/// Reads mail.json of the data folder, when there is one, and throws with one line saying why when it is unsafe: a
/// file that others may read, or mail in the clear to another machine than this one. Its members are those of
/// `MailSettings` that an operator sets: "Url", "Tls", "User", "Password", "CaFile" and "From". An older file's "Host"
/// and "Port" stand for smtp://Host:Port in the clear, as the server spoke then. The outbox is the data folder's
/// "outbox".
MailSettings ReadMailSettings(const std::filesystem::path& dataFolder);
}
