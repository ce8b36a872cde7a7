#pragma once

#include "content/audit/outline.h"
#include "content/game_content.h"
#include "content/texts.h"

#include <map>

namespace Crovask::Audit
{
/// What the checks of one audit share: the content, each record's outline, and the findings so far.
class Auditor
{
public:
    explicit Auditor(const GameContent& content) : Content(content)
    {
        for (const Definition* record : content.All<Definition>())
            _outlines.emplace(record, Outline::Of(*record));
    }

    const Outline& OutlineOf(const Definition& record) const { return _outlines.at(&record); }

    /// Records a finding against the record unless the rule holds.
    template <class... Args>
    void Expect(bool holds, const Definition& record, fmt::format_string<Args...> finding, Args&&... args)
    {
        if (holds)
            return;
        _findings.push_back(fmt::format("{} \"{}\": {}", ShortTypeName(typeid(record)), record.Name,
                                        fmt::format(finding, std::forward<Args>(args)...)));
    }

    const std::vector<std::string>& Findings() const { return _findings; }

    const GameContent& Content;

private:
    std::map<const Definition*, Outline> _outlines;
    std::vector<std::string> _findings;
};

void CheckMap(Auditor& audit);
/// The set-up and the numbers of copies.
void CheckPiles(Auditor& audit);
/// How effects may be combined, on any card.
void CheckEffects(Auditor& audit);
/// What the rules expect of each kind of card, and of those they know by name.
void CheckCards(Auditor& audit);
void CheckOpponents(Auditor& audit);
void CheckTexts(Auditor& audit, const Texts& texts);
}
