#pragma once

#include "app/storage/stored_value.h"
#include "runtime/json_text.h"

#include <filesystem>
#include <optional>

namespace Crovask::App
{
/// Small named files, each holding one value. No failure reaches the caller: a write that fails is warned of and keeps
/// the old file, since the game can go on without it; a file that is missing, damaged or of another kind is warned of
/// and reads as nothing.
class IStorage
{
public:
    virtual ~IStorage() = default;

    /// Gives the path written. Empty texts and arrays are never written.
    std::optional<std::filesystem::path> SaveString(std::string text, const std::string& name);
    void SaveArray(Bytes bytes, const std::string& name);
    void SaveArray(std::vector<std::string> texts, const std::string& name);

    /// A dictionary is anything that an `Archive` writes as a JSON object: a described record or a list of pairs.
    template <class Dictionary>
    void SaveDictionary(const Dictionary& dictionary, const std::string& name)
    {
        SaveString(WriteJson(dictionary, {.Style = Dialect::Content, .Indented = false}), name);
    }

    std::optional<std::string> LoadString(const std::string& name) const { return Load<std::string>(name); }

    /// Of bytes or of texts.
    template <class Element>
    std::optional<std::vector<Element>> LoadArray(const std::string& name) const
    {
        return Load<std::vector<Element>>(name);
    }

    /// A default dictionary when there is none to read.
    template <class Dictionary>
    Dictionary LoadDictionary(const std::string& name) const
    {
        Dictionary dictionary{};
        const bool read = ReadDictionary(name, [&](Archive& archive) { archive.Value(dictionary); });
        return read ? dictionary : Dictionary{};
    }

    virtual void Delete(const std::string& name) = 0;
    virtual bool Exists(const std::string& name) const = 0;

    /// Why the first write of this run failed, with the file's path; nothing while every write has gone through.
    const std::optional<std::string>& FirstFailedWrite() const { return _firstFailedWrite; }

protected:
    void NoteFailedWrite(const std::string& reason);

    virtual std::optional<std::filesystem::path> Write(const StoredValue& value, const std::string& name) = 0;
    virtual std::optional<StoredValue> Read(const std::string& name) const = 0;

private:
    template <class T>
    std::optional<T> Load(const std::string& name) const
    {
        std::optional<StoredValue> value = Read(name);
        if (value && std::holds_alternative<T>(*value))
            return std::get<T>(std::move(*value));
        if (value)
            WarnOfWrongKind(name);
        return std::nullopt;
    }

    void SaveUnlessEmpty(const StoredValue& array, bool isEmpty, const std::string& name);
    bool ReadDictionary(const std::string& name, const std::function<void(Archive&)>& read) const;
    static void WarnOfWrongKind(const std::string& name);

    std::optional<std::string> _firstFailedWrite;
};

/// Keeps each value as "<name>.bin" in one folder.
class LocalStorage final : public IStorage
{
public:
    explicit LocalStorage(std::filesystem::path folder) : _folder(std::move(folder)) {}

    void Delete(const std::string& name) override;
    bool Exists(const std::string& name) const override;

private:
    std::optional<std::filesystem::path> Write(const StoredValue& value, const std::string& name) override;
    std::optional<StoredValue> Read(const std::string& name) const override;
    std::filesystem::path PathOf(const std::string& name) const { return _folder / (name + ".bin"); }

    std::filesystem::path _folder;
};
}
