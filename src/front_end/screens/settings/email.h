#pragma once

#include "state/localisation.h"

#include <QUrl>

#include <string>
#include <vector>

namespace Crovask::FrontEnd
{
/// A message for the player's own mail program to open.
struct Email
{
    /// Its body is the given lines, an empty one, and the texts of the line keys.
    QUrl Link(const std::vector<std::string>& bodyInjects, const ILocalisationService& localisation) const;

    std::string Address;
    std::string SubjectKey;
    std::vector<std::string> LineKeys;
};
}
