#pragma once

#include "content/texts.h"

#include <string>
#include <vector>

namespace Crovask
{
class GameContent;

/// Everything wrong with a set of content that is meant to be shipped, one sentence each, naming the record.
///
/// Loading refuses only what no game can start with. This goes further: it tests what the rules silently assume and
/// would otherwise stall or fail on in the middle of a game. docs/content.md lists the rules.
std::vector<std::string> AuditContent(const GameContent& content, const Texts& texts);

/// Throws a `DataError` that lists the audit's findings, if it has any.
void RequireSoundContent(const GameContent& content, const Texts& texts);
}
