#pragma once

#include "content/game_content.h"
#include "support/test_folders.h"

namespace Crovask::Tests
{
/// The small frozen card set and map of tests/data/rules, read once for the whole test program.
inline const GameContent& TestContent()
{
    static const GameContent content(TestDataFolder() / "rules");
    return content;
}
}
