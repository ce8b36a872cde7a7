#pragma once

#include "engine/objects/component.h"
#include "state/events/debugging_events.h"

namespace Crovask::Gameplay
{
/// Takes cards of one deck out of play and puts them back. Changes gather until they are applied, and the deck cannot
/// be switched meanwhile.
class DebugDeckEditor : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DebugDeckEditorBase)
    /// A `GameDebugging::CardCollectionMapping`.
    CROVASK_PROPERTY(int, deck)
    /// From the top. Each row has a `name`, and for an event the `side`, "Hunter" or "Morvane".
    CROVASK_PROPERTY(QVariantList, inDeckCards)
    CROVASK_PROPERTY(QVariantList, removedCards)
    CROVASK_PROPERTY(bool, hasChanges)

public:
    using Component::Component;

    Q_INVOKABLE void OnDeckSelected(int deck);
    Q_INVOKABLE void OnRemovePressed(int inDeckIndex);
    Q_INVOKABLE void OnAddPressed(int removedIndex, bool addToTop);
    Q_INVOKABLE void OnApplyChangesPressed();

protected:
    void OnEnabled() override;

private:
    struct Entry
    {
        Core::CardRef Card;
        const Core::CardData* Data;
    };
    using Entries = std::vector<Entry>;

    template <class TCollection>
    void Follow(Event<Core::DebuggingEvents::Collection, const TCollection&>& broadcast);
    void LoadDeck();
    void ShowRows();
    static Entry Take(Entries& entries, int index);

    Entries _inDeck;
    Entries _outOfPlay;
    Core::DebuggingEvents::AddedCards _pendingAdditions;
    Core::CardRefs _pendingRemovals;
};
}
