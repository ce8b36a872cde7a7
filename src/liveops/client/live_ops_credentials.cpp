/*
 * Keeps the identifiers and the secret with which this install signs in, and derives display and
 * device names from ids. The custom id and the device secret are written by WriteOwnerOnly
 * straight to disk but read back through the storage service, so both must agree on path and
 * encoding. The GUID goes through the storage service both ways, as a small dictionary. Content
 * that cannot be used is moved aside before a replacement is made, and the name functions are pure
 * hashes of their input.
 */
#include "liveops/client/live_ops_credentials.h"

#include "app/platform/application.h"
#include "app/storage/storage.h"
#include "app/storage/stored_value.h"
#include "liveops/client/live_ops_debug.h"

#include <fmt/format.h>

#include <QRandomGenerator>
#include <QString>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Crovask::LiveOps
{
namespace
{
std::filesystem::path PathOf(const std::string& name)
{
    return App::Application::Current().PersistentDataPath / (name + ".bin");
}

/// The text of a storage file; nothing when there is none, and when it cannot be read, in which case it is set aside.
std::optional<std::string> ReadText(App::IStorage& storage, const std::string& name)
{
    if (!storage.Exists(name))
        return std::nullopt;
    std::optional<std::string> text = storage.LoadString(name);
    // An empty text counts as unreadable too, since no value kept this way is empty.
    if (!text || text->empty())
    {
        SetAsideUnreadable(storage, name);
        return std::nullopt;
    }
    return text;
}

/// Writes a storage file that only this user may read, from its first byte on; a crash leaves the old file or the
/// new one.
bool WriteOwnerOnly(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = PathOf(name);
    const std::filesystem::path draft = path.string() + ".tmp";
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // A draft left by an interrupted run would make the O_EXCL open below fail.
    std::filesystem::remove(draft, ignored);

    const std::string contents = App::EncodeStoredValue(text);
    // O_EXCL guarantees a newly created file, so the owner-only mode applies; an existing file
    // would keep the mode it had.
    const int file = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    bool written = file >= 0;
    // One write may take only part of the contents, so the loop goes on from where the last one
    // stopped.
    for (std::size_t done = 0; written && done < contents.size();)
    {
        const ssize_t count = ::write(file, contents.data() + done, contents.size() - done);
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    written = written && ::fsync(file) == 0;
    if (file >= 0)
        ::close(file);
    if (written)
    {
        std::error_code error;
        std::filesystem::rename(draft, path, error);
        written = !error;
    }
    if (!written)
        std::filesystem::remove(draft, ignored);
    return written;
}

std::string RandomSecret()
{
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::string text;
    // Padding each word to eight digits keeps leading zeros, so eight words give exactly the 64
    // characters that DeviceSecret::Get checks for.
    for (const quint32 word : words)
        text += fmt::format("{:08x}", word);
    return text;
}
}

void SetAsideUnreadable(App::IStorage& storage, const std::string& name)
{
    const std::string aside = name + ".unreadable";
    std::error_code error;
    std::filesystem::rename(PathOf(name), PathOf(aside), error);
    // If the file cannot be moved it is deleted, so that the next read does not meet the same
    // content again.
    if (error)
        storage.Delete(name);
    LiveOpsDebug::LogWarning(fmt::format("The stored {} could not be read; it is kept as {} and treated as absent",
                                         name, error ? "nothing" : aside));
}

std::optional<std::string> Credentials::CustomID()
{
    // An empty cache means nothing is known yet, so while no id is stored each call looks in
    // storage again.
    if (_cachedCustomId.empty())
        _cachedCustomId = ReadText(_storage, CUSTOM_ID_FILENAME).value_or("");
    return _cachedCustomId.empty() ? std::nullopt : std::optional(_cachedCustomId);
}

void Credentials::SaveNewCustomID(const std::string& customId)
{
    if (customId.empty() || !WriteOwnerOnly(CUSTOM_ID_FILENAME, customId))
        LiveOpsDebug::LogWarning("Could not save the new custom id");
    else
        LiveOpsDebug::Log("Saved a new custom id");
    // Set even when the write failed: this object goes on using the id, though a later start will
    // not find it.
    _cachedCustomId = customId;
}

void Credentials::ClearSavedCredentials()
{
    if (_storage.Exists(CUSTOM_ID_FILENAME))
        _storage.Delete(CUSTOM_ID_FILENAME);
    _cachedCustomId.clear();
}

std::optional<std::string> LiveOpsGUID::Stored(const App::IStorage& storage)
{
    if (!storage.Exists(FILENAME))
        return std::nullopt;
    const std::optional<std::string> text = storage.LoadString(FILENAME);
    if (!text)
        return std::nullopt;
    try
    {
        for (const auto& [key, value] :
             ReadJson<std::vector<std::pair<std::string, std::string>>>(*text, {.Style = Dialect::Content}))
            if (key == KEYNAME && !value.empty())
                return value;
    }
    catch (const DataError&)
    {}
    return std::nullopt;
}

std::string LiveOpsGUID::GetGUID()
{
    if (std::optional<std::string> stored = Stored(_storage))
    {
        LiveOpsDebug::Log("Reusing the stored GUID");
        return *stored;
    }
    // A file that exists here gave no usable GUID. It is moved away first because the new one is
    // saved under the same name.
    if (_storage.Exists(FILENAME))
        SetAsideUnreadable(_storage, FILENAME);
    return GenerateNewGUID();
}

std::string LiveOpsGUID::GenerateNewGUID()
{
    std::string guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
    _storage.SaveDictionary(std::vector<std::pair<std::string, std::string>>{{KEYNAME, guid}}, FILENAME);
    LiveOpsDebug::Log("Generated a new GUID");
    return guid;
}

std::string DeviceSecret::Get()
{
    // ReadText has already set aside a text it could not read; the branch below handles one that
    // reads well but has the wrong length.
    if (std::optional<std::string> stored = ReadText(_storage, FILENAME); stored && stored->size() == 64)
        return *stored;
    else if (stored)
        SetAsideUnreadable(_storage, FILENAME);

    std::string secret = RandomSecret();
    if (!WriteOwnerOnly(FILENAME, secret))
    {
        // Without it stored, the account could never be reached again. A data folder that takes nothing has been
        // reported already.
        LiveOpsDebug::LogWarning("Could not store a device secret; not signing in");
        return {};
    }
    LiveOpsDebug::Log("Made a new device secret");
    return secret;
}

std::uint64_t LiveOpsUtils::zvHashString64(std::string_view text)
{
    std::uint64_t hash = 5381;
    const QString units = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Unsigned arithmetic wraps by definition, which gives the modulo. "A" yields 5381 * 33 + 65 =
    // 177638. Names are built from this value, so any change here renames existing installs.
    for (const QChar unit : units)
        hash = hash * 33 + unit.unicode();
    return hash;
}

std::string LiveOpsUtils::GetNameAnonymized(std::string_view firstPartyId)
{
    static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::uint64_t hash = zvHashString64(firstPartyId);
    std::string name = "ANDROID_";
    // The body runs at least once, so a hash of 0 still adds "A". Each step uses up five bits: 33
    // gives "B" for remainder 1, then "B" again for the 1 left over. A 64-bit hash adds at most 13
    // characters.
    do
    {
        name += alphabet[hash % 32];
        hash >>= 5;
    } while (hash != 0);
    return name;
}

std::string LiveOpsUtils::DrawnName(std::string_view platformName, std::string_view installationId)
{
    // A remainder of 255 is padded to "00FF", so the digits always number four.
    return fmt::format("{}{:04X}", platformName, zvHashString64(installationId) % 65535);
}

std::string LiveOpsUtils::Masked(std::string_view text)
{
    return text.size() <= 4 ? std::string(text) : std::string(text.substr(0, 4)) + "…";
}
}
