/*
 * Keeps the effects behind one button and derives its emblems from them; each change ends in
 * `Publish`, so the two agree in order and number.
 */
#include "dialogs/combat/overlays/status_effect_list.h"

#include "cards/card_data.h"
#include "cards/in_play/combat_status_effect.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
void StatusEffectList::Add(StatusEffectPtr effectInstance)
{
    _effects.push_back(std::move(effectInstance));
    Publish();
}

void StatusEffectList::Remove(const StatusEffectPtr& effectInstance)
{
    RemoveFirst(_effects, effectInstance);
    Publish();
}

void StatusEffectList::Clear()
{
    _effects.clear();
    Publish();
}

CardTextList StatusEffectList::Captioned() const
{
    CardTextList captioned;
    // Two effects from one card give two entries, each with its own text key.
    for (const StatusEffectPtr& effect : _effects)
        captioned.emplace_back(effect->SourceICard, effect->StatusEffect->StatusEffectTextKey);
    return captioned;
}

void StatusEffectList::Publish()
{
    // Built aside and assigned once, so the property never holds half a list.
    QStringList emblems;
    for (const StatusEffectPtr& effect : _effects)
        emblems += Engine::ToQString(effect->SourceICard->BaseData()->CardVisuals.Emblem);
    _emblems = emblems;
}
}
