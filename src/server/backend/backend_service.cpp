/*
 * Serves two kinds of HTTP request: POST calls under the API prefix and image files under the
 * files prefix. Handle strips the query, checks the method and passes the rest of the path on to
 * Call or File. Call looks the name up in a table filled once by the constructor, resolves the
 * session if the entry needs one, and runs the handler with a context built for that one request.
 * Handlers report refusals by throwing, and Call alone turns those exceptions into responses and
 * log entries. The free functions at the end are checks and helpers that work on plain values or
 * on that context.
 */
#include "server/backend/backend_service.h"

#include "protocol/backend/display_names.h"
#include "server/backend/calls.h"
#include "server/backend/hash_pool.h"
#include "server/backend/mailer.h"
#include "server/backend/secrets.h"
#include "server/backend/sessions.h"
#include "server/backend/title_content.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace Crovask::Server::Backend
{
namespace
{
// Both prefixes keep their closing slash, so a target of "/api" alone matches neither and is
// answered with 404.
constexpr std::string_view ApiPrefix = "/api/";
constexpr std::string_view FilesPrefix = "/files/";
constexpr std::uintmax_t MaxFileBytes = 4U * 1024 * 1024;

HttpResponse Failed(int status, int code, std::string message)
{
    return {.Status = status,
            .Body = Protocol::Backend::WriteBody(Protocol::Backend::Failure{code, std::move(message)})};
}

// The comparison is case-sensitive and the list is closed: "a.PNG" or "a.gif" gives an empty view,
// which File answers as not found. Adding an extension here is what makes a new kind of file
// available.
std::string_view ContentTypeOf(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    if (extension == ".png")
        return "image/png";
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    if (extension == ".svg")
        return "image/svg+xml";
    return {};
}

// Accepts 1 to 64 characters with no leading dot, which rules out "." and ".." as well as hidden
// files. A slash is refused too, so a path from File can't go deeper than one folder and one name:
// "a/b/c.png" splits into "a" and "b/c.png", and the second part fails.
bool IsFileNamePart(std::string_view part)
{
    if (part.empty() || part.size() > 64 || part.front() == '.')
        return false;
    for (const char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}
}

// The parameter is moved from in the second initialiser, so whatever needs a setting after that
// reads `_settings`, never `settings`.
BackendService::BackendService(Store::Database& database, BackendSettings settings)
    : _database(database),
      _settings(std::move(settings)),
      _title(std::make_unique<TitleContent>(database, _settings.ContentFolder)),
      _mailer(std::make_unique<Mailer>(_settings.Mail)),
      _hashes(std::make_unique<HashPool>(_settings.HashThreads, _settings.HashQueue, _settings.HashesPerAddress,
                                         _settings.NoAccountFailuresPerMinute)),
      _calls(std::make_unique<CallTable>())
{
    // The table must be complete before the first request, since Call answers 404 for a name it
    // can't find.
    AddAccountCalls(*_calls);
    AddRecoveryCalls(*_calls);
    AddDataCalls(*_calls);
    AddLeaderboardCalls(*_calls);
    AddSocialCalls(*_calls);
    AddTitleCalls(*_calls);
    _title->Refresh();
    FillDisplayNameKeys();
}

void BackendService::FillDisplayNameKeys()
{
    // Names given before names had keys get theirs once; a name that another one's key already holds keeps none,
    // and so is found by nobody until its player chooses again.
    _database.Write([](Store::Session& session) {
        // The order decides who keeps a shared key: the player created first, with the id settling
        // ties.
        const Store::Rows names =
            session.Run("SELECT id, display_name FROM players WHERE display_key IS NULL AND display_name IS NOT NULL "
                        "ORDER BY created, id");
        for (std::size_t row = 0; row < names.Size(); ++row)
        {
            const std::string key = Protocol::Backend::DisplayNames::Key(names.Text(row, 1));
            // Each update sees those before it in the same session. If two names yield one key,
            // the first row takes it and the second update changes nothing, leaving NULL, so that
            // row is picked up again at the next start.
            session.Run("UPDATE players SET display_key = ? WHERE id = ? AND NOT EXISTS "
                        "(SELECT 1 FROM players WHERE display_key = ?)",
                        {key, names.Text(row, 0), key});
        }
        // Names given before skeletons get theirs as they stand: only a name chosen afterwards must differ.
        const Store::Rows unshaped = session.Run(
            "SELECT id, display_name FROM players WHERE display_skeleton IS NULL AND display_name IS NOT NULL");
        for (std::size_t row = 0; row < unshaped.Size(); ++row)
            session.Run("UPDATE players SET display_skeleton = ? WHERE id = ?",
                        {Protocol::Backend::DisplayNames::Skeleton(unshaped.Text(row, 1)), unshaped.Text(row, 0)});
    });
}

BackendService::~BackendService() = default;

std::size_t BackendService::HashesWaiting() const
{
    return _hashes->Waiting();
}

std::set<std::string> BackendService::Served() const
{
    return _calls->Names();
}

std::size_t BackendService::HashCapacity() const
{
    return _hashes->Capacity();
}

HttpResponse BackendService::Handle(const HttpRequest& request)
{
    std::string_view path = request.Target;
    // Without a question mark `find` gives npos and the whole target stays. "/files/a/b.png?v=2"
    // reaches File as "a/b.png".
    path = path.substr(0, path.find('?'));
    if (path.starts_with(ApiPrefix))
    {
        if (request.Method != "POST")
            return Failed(405, Codes::BadRequest, "Calls are POST requests");
        return Call(request, path.substr(ApiPrefix.size()));
    }
    if (path.starts_with(FilesPrefix))
    {
        if (request.Method != "GET" && request.Method != "HEAD")
            return Failed(405, Codes::BadRequest, "Files are GET requests");
        return File(request, path.substr(FilesPrefix.size()));
    }
    return Failed(404, Codes::NotFound, "Nothing here");
}

// Returns the player's id and fills `tokenHash` on the way; throws 401 otherwise. The hash is
// written before the session is looked up, so it is set even when the session turns out to have
// ended.
std::string BackendService::PlayerOfToken(const HttpRequest& request, std::string& tokenHash)
{
    constexpr std::string_view scheme = "Bearer ";
    const std::string_view header = request.Header("authorization");
    // The length is bounded before the token is hashed or looked up, so an oversized header costs
    // no more than this comparison.
    if (!header.starts_with(scheme) || header.size() > scheme.size() + MaxTicketBytes)
        throw BackendError(401, Codes::InvalidTicket, "Sign in first");
    const std::string_view token = header.substr(scheme.size());
    tokenHash = Secrets::TokenHash(token);
    std::optional<std::string> player = PlayerOfSession(_database, _settings.Now(), token);
    if (!player)
        throw BackendError(401, Codes::InvalidTicket, "The session has ended: sign in again");
    return std::move(*player);
}

HttpResponse BackendService::Call(const HttpRequest& request, std::string_view name)
{
    const CallEntry* const call = _calls->Find(name);
    if (!call)
        return Failed(404, Codes::NotFound, "No such call");
    CallContext context{.Database = _database,
                        .Settings = _settings,
                        .Request = request,
                        .Title = *_title,
                        .Mail = *_mailer,
                        .Hashes = *_hashes,
                        .Now = _settings.Now()};
    // This ends without a slash, so text that uses the marker FileAddress replaces has to bring
    // its own.
    const std::string_view host = request.Header("host");
    context.FilesAddress = fmt::format("{}://{}/files", _settings.Tls ? "https" : "http",
                                       host.empty() || host.size() > 255 ? std::string_view("127.0.0.1") : host);
    try
    {
        // This stands inside the try so that its 401 becomes a response like any other refusal.
        // `PlayerId` stays empty for calls without a session and for failed sign-ins, which the
        // log lines show as "-".
        if (call->NeedsSession)
            context.PlayerId = PlayerOfToken(request, context.TokenHash);
        _title->Refresh();
        return {.Body = call->Handler(context, request.Body)};
    }
    catch (const BackendError& error)
    {
        // The codes a call may answer are declared with it, and the game's texts follow the declarations.
        if (!call->MayAnswer(error.Code))
            ServerLog::Error("{} answered code {}, which it does not declare", name, error.Code);
        // A busy pool and a spent allowance share a code, not a kind: each is logged with its own reason.
        RefusalLog::Shared().Refused(
            fmt::format("{} with {} ({})", name, error.Code, error.Status), request.RemoteAddress,
            fmt::format("by {}: {}", context.PlayerId.empty() ? "-" : context.PlayerId, error.what()));
        HttpResponse response = Failed(error.Status, error.Code, error.what());
        // Zero, the default, means that waiting won't help, and then no header is sent.
        if (error.RetryAfterSeconds > 0)
            response.Headers.emplace_back("Retry-After", std::to_string(error.RetryAfterSeconds));
        return response;
    }
    catch (const DataError& error)
    {
        // The reason names the member and what was wrong with it, never its value.
        RefusalLog::Shared().Refused(fmt::format("{} with a body that is no {} request", name, name),
                                     request.RemoteAddress,
                                     fmt::format("by {}", context.PlayerId.empty() ? "-" : context.PlayerId));
        return Failed(400, Codes::InvalidParams, fmt::format("Not a {} request: {}", name, error.what()));
    }
    catch (const Store::StoreError& error)
    {
        // A full disk fails every write alike: it is logged once an interval, with a count.
        FailureLog::Shared().Failed(fmt::format("in the database: {}", error.what()), fmt::format("by {}", name));
        // The client gets a fixed text; the database's own message goes only to the log.
        return Failed(503, Codes::InternalError, "The server cannot reach its data; try again");
    }
}

HttpResponse BackendService::File(const HttpRequest&, std::string_view path)
{
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos || !IsFileNamePart(path.substr(0, slash)) ||
        !IsFileNamePart(path.substr(slash + 1)))
        return Failed(404, Codes::NotFound, "No such file");
    const std::filesystem::path file =
        _settings.ContentFolder / "images" / std::string(path.substr(0, slash)) / std::string(path.substr(slash + 1));
    const std::string_view type = ContentTypeOf(file);
    std::error_code error;
    // The type is checked first, so an unknown extension never touches the disk. When `file_size`
    // fails it returns the largest possible value, which exceeds the limit, so a file that
    // vanishes between the two checks is a 404 as well.
    if (type.empty() || !std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > MaxFileBytes)
        return Failed(404, Codes::NotFound, "No such file");
    // The whole file is held in memory as the body, which is why its size is limited beforehand.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return {.ContentType = std::string(type),
            .Body = std::move(bytes).str(),
            .Headers = {{"Cache-Control", "public, max-age=3600"}}};
}

// -- Shared checks ---------------------------------------------------------------------------------------------------

void Refuse(const std::string& message, int code)
{
    throw BackendError(400, code, message);
}

void RequireKey(std::string_view text, std::size_t most, std::string_view what)
{
    RequireRule(Protocol::Backend::Rules::KeyFault(text, most, what));
}

void RequireText(std::string_view text, std::size_t most, std::string_view what)
{
    RequireRule(Protocol::Backend::Rules::TextFault(text, most, what));
}

void RequireEmail(std::string_view email)
{
    Require(!email.empty(), "The e-mail address is missing");
    Require(email.size() <= 254, "The e-mail address is too long");
    const std::size_t at = email.find('@');
    Require(at != std::string_view::npos && at > 0 && at + 1 < email.size() &&
                email.find('@', at + 1) == std::string_view::npos && email.find('.', at) != std::string_view::npos,
            "That is not an e-mail address");
    // Control characters, spaces and the marks that delimit addresses in a mail header are
    // refused. The cast keeps bytes above 0x7f positive, so UTF-8 letters pass.
    for (const char c : email)
        Require(static_cast<unsigned char>(c) > 0x20 && c != 0x7f && c != '<' && c != '>' && c != ',' && c != ';',
                "That is not an e-mail address");
}

// Exactly 16 hexadecimal digits in upper case; "a" to "f" are refused.
bool IsPlayerId(std::string_view text)
{
    if (text.size() != 16)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F'))
            return false;
    return true;
}

// A count of 3 gives "?, ?, ?" and 0 gives an empty string. Only question marks enter the SQL
// text, so the values are still bound separately.
std::string Placeholders(std::size_t count)
{
    std::string text;
    for (std::size_t index = 0; index < count; ++index)
        text += index == 0 ? "?" : ", ?";
    return text;
}

std::string FileAddress(const CallContext& context, std::string stored, FilesMarker where)
{
    constexpr std::string_view marker = "{files}";
    const bool anywhere = where == FilesMarker::Anywhere;
    // Unless the marker may stand anywhere, only one at position 0 is replaced: after that `at`
    // lies past the inserted address, so the next match ends the loop.
    for (std::size_t at = stored.find(marker); at != std::string::npos && (anywhere || at == 0);
         at = stored.find(marker, at))
    {
        stored.replace(at, marker.size(), context.FilesAddress);
        // Searching on from behind the inserted text keeps the loop finite even if the address
        // itself contained the marker.
        at += context.FilesAddress.size();
    }
    return stored;
}

// `Now` counts milliseconds; the division drops the fraction, so 1999 becomes 1.
std::int64_t NowSeconds(const CallContext& context)
{
    return context.Now / 1000;
}

// Prefers the data folder's own content, then looks beside the executable and in each folder above
// it. For /opt/x/bin/server it tries /opt/x/bin/assets/liveops, then /opt/x/assets/liveops, and so
// on up to the root.
std::filesystem::path DefaultContentFolder(const std::filesystem::path& dataFolder)
{
    if (std::filesystem::is_directory(dataFolder / "liveops"))
        return dataFolder / "liveops";
    std::error_code error;
    // If the link can't be read the path is empty, the loop is skipped and the result is relative
    // to the working directory.
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path())
    {
        if (std::filesystem::is_directory(at / "assets" / "liveops", error))
            return at / "assets" / "liveops";
        // The root is its own parent, so without this check the walk would never end.
        if (at == at.parent_path())
            break;
    }
    // Nothing was found, so this path is returned without being known to exist.
    return folder / "assets" / "liveops";
}
}
