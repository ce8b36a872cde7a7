/*
 * Puts typed values into small files and reads them back, turning failures into warnings. The base
 * class refuses empty values, checks the kind of what it reads and turns dictionaries into JSON
 * text, which then takes the same path as any other string. LocalStorage supplies the encoding and
 * the file access behind Write and Read.
 */
#include "app/storage/storage.h"

#include "runtime/files.h"
#include "runtime/log.h"

namespace Crovask::App
{
std::optional<std::filesystem::path> IStorage::SaveString(std::string text, const std::string& name)
{
    // An empty text leaves an existing file as it was, so only Delete can clear a stored value.
    if (!text.empty())
        return Write(std::move(text), name);
    Log::Warning("Attempted to write out a null or empty string to Local Storage");
    return std::nullopt;
}

void IStorage::SaveArray(Bytes bytes, const std::string& name)
{
    SaveUnlessEmpty(bytes, bytes.empty(), name);
}

void IStorage::SaveArray(std::vector<std::string> texts, const std::string& name)
{
    SaveUnlessEmpty(texts, texts.empty(), name);
}

// Emptiness is passed along because the callers still know the element type, which the stored
// value hides.
void IStorage::SaveUnlessEmpty(const StoredValue& array, bool isEmpty, const std::string& name)
{
    if (isEmpty)
        Log::Warning("Attempted to write out a null or empty array to Local Storage");
    else
        Write(array, name);
}

bool IStorage::ReadDictionary(const std::string& name, const std::function<void(Archive&)>& read) const
{
    const std::string text = LoadString(name).value_or("");
    // A missing file, a damaged one and a value of another kind all arrive here as an empty text.
    if (text.empty())
    {
        Log::Warning("JSON string is invalid when trying to deserialise data.");
        return false;
    }
    try
    {
        // Read as a save is, so that members written by a later version are skipped.
        Detail::ReadJson(text, {.Source = name}, read);
        return true;
    }
    catch (const DataError& error)
    {
        Log::Warning("Failed to load file: {}", error.what());
        // The reader may have filled part of the dictionary by now; on false LoadDictionary drops
        // it and returns a default one.
        return false;
    }
}

void IStorage::WarnOfWrongKind(const std::string& name)
{
    Log::Warning("Failed to load file: {}: it holds another kind of value", name);
}

void IStorage::NoteFailedWrite(const std::string& reason)
{
    Log::Warning("{}", reason);
    if (!_firstFailedWrite)
        _firstFailedWrite = reason;
}

void LocalStorage::Delete(const std::string& name)
{
    std::error_code error;
    // Removing a file that does not exist sets no error, so it passes without a warning.
    std::filesystem::remove(PathOf(name), error);
    if (error)
        Log::Warning("Failed to delete file: {}: {}", name, error.message());
}

bool LocalStorage::Exists(const std::string& name) const
{
    std::error_code unreachable;
    return std::filesystem::exists(PathOf(name), unreachable);
}

std::optional<std::filesystem::path> LocalStorage::Write(const StoredValue& value, const std::string& name)
{
    try
    {
        WriteFileSafely(PathOf(name), EncodeStoredValue(value));
        return PathOf(name);
    }
    catch (const std::runtime_error& error)
    {
        // Only a warning: an error during the boot would stop this launch and every later one.
        NoteFailedWrite(error.what());
        return std::nullopt;
    }
}

std::optional<StoredValue> LocalStorage::Read(const std::string& name) const
{
    if (!Exists(name))
    {
        Log::Warning("Failed to load file: {}", name);
        return std::nullopt;
    }
    try
    {
        // Whatever kind the file holds is returned; Load compares it with the kind that was asked
        // for.
        return DecodeStoredValue(ReadFile(PathOf(name)));
    }
    catch (const std::runtime_error& error)
    {
        // Only a warning: an error during the boot would stop this launch and every later one.
        Log::Warning("Failed to load file: {}: {}", name, error.what());
        return std::nullopt;
    }
}
}
