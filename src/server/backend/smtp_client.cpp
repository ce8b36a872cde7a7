#include "server/backend/smtp_client.h"

#include "server/transport/loopback.h"
#include "server/transport/plain_file.h"

#include <boost/asio/ip/address.hpp>
#include <curl/curl.h>
#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Crovask::Server::Backend
{
namespace
{
struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(char* text) const { curl_free(text); }
};

/// A part of a URL as libcurl reads it, or empty.
std::string UrlPart(CURLU* url, CURLUPart which)
{
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK)
        return {};
    const std::unique_ptr<char, CurlDeleter> owned(text);
    return text;
}

/// localhost and the loopback addresses, which never leave this machine.
bool IsLoopback(std::string host)
{
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    boost::system::error_code notAnAddress;
    const boost::asio::ip::address address = boost::asio::ip::make_address(host, notAnAddress);
    if (!notAnAddress)
        return IsLoopbackAddress(address);
    // libcurl answers localhost itself, never from the name service.
    return host == "localhost";
}

/// What libcurl has yet to read of a message.
struct Reading
{
    std::string_view Rest;
};

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* data)
{
    auto& reading = *static_cast<Reading*>(data);
    const std::size_t length = std::min(size * count, reading.Rest.size());
    std::memcpy(buffer, reading.Rest.data(), length);
    reading.Rest.remove_prefix(length);
    return length;
}

int StopWhenAsked(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::stop_token*>(data)->stop_requested() ? 1 : 0;
}

void Set(CURLcode result)
{
    if (result != CURLE_OK)
        throw std::runtime_error(fmt::format("libcurl refused a setting: {}", curl_easy_strerror(result)));
}
}

SmtpClient::SmtpClient(MailSettings settings) : _settings(std::move(settings))
{
    // Once for the process, before any thread sends.
    static const CURLcode ready = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (ready != CURLE_OK)
        throw std::runtime_error(fmt::format("libcurl did not start: {}", curl_easy_strerror(ready)));
}

void SmtpClient::Send(const std::string& to, const std::string& message, std::stop_token stop) const
{
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw std::runtime_error("libcurl could not make a transfer");
    const std::unique_ptr<curl_slist, CurlDeleter> recipients(
        curl_slist_append(nullptr, fmt::format("<{}>", to).c_str()));
    CURL* const handle = curl.get();
    Reading reading{message};

    Set(curl_easy_setopt(handle, CURLOPT_URL, _settings.Url.c_str()));
    Set(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps"));
    // smtps:// is TLS from the start whatever this says; smtp:// must turn to it, or nothing is sent.
    Set(curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(_settings.Tls ? CURLUSESSL_ALL : CURLUSESSL_NONE)));
    Set(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L));
    Set(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!_settings.CaFile.empty())
        Set(curl_easy_setopt(handle, CURLOPT_CAINFO, _settings.CaFile.c_str()));
    if (!_settings.User.empty())
    {
        Set(curl_easy_setopt(handle, CURLOPT_USERNAME, _settings.User.c_str()));
        Set(curl_easy_setopt(handle, CURLOPT_PASSWORD, _settings.Password.c_str()));
    }
    Set(curl_easy_setopt(handle, CURLOPT_MAIL_FROM, fmt::format("<{}>", _settings.From).c_str()));
    Set(curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get()));
    Set(curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L));
    Set(curl_easy_setopt(handle, CURLOPT_READFUNCTION, ReadMessage));
    Set(curl_easy_setopt(handle, CURLOPT_READDATA, &reading));
    Set(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_settings.ConnectTimeout.count())));
    Set(curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(_settings.Timeout.count())));
    // Threads of their own send; a time-out must not come as a signal.
    Set(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
    Set(curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L));
    Set(curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, StopWhenAsked));
    Set(curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stop));

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK)
        return;
    long answer = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer);
    curl_off_t uploaded = 0;
    curl_easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    // The answer to the message itself is the only 250 after any of it went: the mail server took the mail, and
    // what failed after (its goodbye, or a stop) must not send it twice.
    if (uploaded > 0 && answer == 250)
        return;
    // Only a refusal says more than libcurl's words; the last answer before a broken connection says nothing.
    if (answer < 400)
        throw std::runtime_error(curl_easy_strerror(result));
    throw std::runtime_error(fmt::format("{} (the mail server answered {})", curl_easy_strerror(result), answer));
}

void CheckMailServer(const MailSettings& settings)
{
    const std::unique_ptr<CURLU, CurlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, settings.Url.c_str(), 0) != CURLUE_OK)
        throw std::runtime_error("mail.json in the data folder: \"Url\" is not the address of a mail server");
    const std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    const std::string host = UrlPart(url.get(), CURLUPART_HOST);
    if ((scheme != "smtp" && scheme != "smtps") || host.empty())
        throw std::runtime_error("mail.json in the data folder: \"Url\" begins smtp:// (STARTTLS) or smtps:// (TLS)");
    if (scheme == "smtps" && !settings.Tls)
        throw std::runtime_error("mail.json in the data folder: smtps:// is TLS from the start, and \"Tls\" says none");
    if (!settings.Tls && !IsLoopback(host))
        throw std::runtime_error(fmt::format("mail.json in the data folder sends mail to {} in the clear: only a relay "
                                             "on this machine may go without TLS (\"Url\": smtp:// with STARTTLS, or "
                                             "smtps://)",
                                             host));
    // Read as the server starts: a FIFO or a folder in its place would hold the start up.
    if (!settings.CaFile.empty() && (!NotPlainFile(settings.CaFile).empty() || !std::ifstream(settings.CaFile)))
        throw std::runtime_error(
            fmt::format("mail.json in the data folder: the CA file {} cannot be read", settings.CaFile.string()));
}
}
