/*
 * Runs the checks in a fixed order on one shared Auditor and hands back its findings, or, for
 * callers that cannot go on with unsound content, throws them all in one error, a line for each.
 */
#include "content/audit/content_audit.h"

#include "content/audit/auditor.h"
#include "runtime/archive.h"

#include <fmt/ranges.h>

namespace Crovask
{
std::vector<std::string> AuditContent(const GameContent& content, const Texts& texts)
{
    Audit::Auditor audit(content);
    Audit::CheckMap(audit);
    Audit::CheckPiles(audit);
    Audit::CheckEffects(audit);
    Audit::CheckCards(audit);
    Audit::CheckOpponents(audit);
    Audit::CheckTexts(audit, texts);
    return audit.Findings();
}

void RequireSoundContent(const GameContent& content, const Texts& texts)
{
    const std::vector<std::string> findings = AuditContent(content, texts);
    Require<DataError>(findings.empty(), "The content is unsound:\n{}", fmt::join(findings, "\n"));
}
}
