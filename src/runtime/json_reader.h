#pragma once

// Private to the runtime: this is the one header that includes the JSON library.

#include "runtime/json_text.h"

#include <nlohmann/json.hpp>

namespace Crovask::Detail
{
using Json = nlohmann::ordered_json;

/// Refuses text that is too long, too deep or not JSON.
Json ParseJson(std::string_view text, const JsonOptions& options);

class JsonReader final : public Archive
{
public:
    JsonReader(const Json& root, JsonOptions options);

    void TypeTag(std::string& name) override;
    [[noreturn]] void Refuse(std::string_view reason) const override;

    void BeginObject() override;
    void EndObject() override;

private:
    /// One step of the way from the root to the value being read.
    struct Place
    {
        const Json* Node = nullptr;
        std::string_view Member;
        std::size_t Index = 0;
        std::vector<const Json*> MembersRead;
    };

    bool Null(bool isNull) override;
    void Boolean(bool& value) override;
    void Integer(std::int64_t& value, std::int64_t lowest, std::int64_t highest) override;
    void Real(double& value) override;
    void Text(std::string& value) override;
    bool BeginMember(std::string_view name) override;
    void EndMember() override { _path.pop_back(); }
    std::size_t BeginList(std::size_t count, std::string_view type) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override { _path.pop_back(); }
    void EndList() override {}
    std::vector<std::string> MemberNames() const override;
    bool IsText() const override { return Here().is_string(); }
    const Definition* FindDefinition(std::string_view name, KindTest isKind, const std::type_info& kind) const override;

    const Json& Here() const { return *_path.back().Node; }
    void Expect(bool isExpected, std::string_view expected) const;

    JsonOptions _options;
    std::vector<Place> _path;
};
}
