#pragma once

#include "state/fwd.h"

#include <string>
#include <vector>

namespace Crovask
{
/// A placeholder of a text, braces included ("{player}"), and what takes its place.
struct LocaleParam
{
    LocaleParam(std::string token, std::string value) : ParamToken(std::move(token)), Value(std::move(value)) {}
    LocaleParam(std::string token, int value) : LocaleParam(std::move(token), std::to_string(value)) {}

    std::string ParamToken;
    std::string Value;
};

using LocaleParams = std::vector<LocaleParam>;

/// Texts by key. The rules know keys only; the application supplies the language.
class ILocalisationService
{
public:
    virtual ~ILocalisationService() = default;

    virtual std::string GetText(const std::string& key, const LocaleParams& values = {}) const = 0;
    virtual bool TextExistsForKey(const std::string& key) const = 0;
};
}

namespace Crovask::Core
{
/// Something on the board that can be named to a player.
class ILocalisedObject
{
public:
    virtual ~ILocalisedObject() = default;

    virtual std::string GetName(const ILocalisationService& localisation, const GameState& state) const = 0;
};
}
