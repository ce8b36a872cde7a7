/*
 * Finds the text that a player reads for a relay code, using the text of `Ok` when the code has
 * none.
 */
#include "online/core/relay_error_text.h"

#include "protocol/relay/relay_codes.h"
#include "state/localisation.h"

namespace Crovask::Online
{
std::string RelayErrorText(const ILocalisationService& texts, int code)
{
    using namespace Protocol::Relay::RelayCodes;
    const std::string key = TextKey(code);
    return texts.GetText(texts.TextExistsForKey(key) ? key : TextKey(Ok));
}
}
