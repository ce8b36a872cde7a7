#include "dialogs/choices/hideout_dialogs.h"

#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Gameplay
{
Task<HideoutList> HideoutChoiceDialog::Ask(Offer offer, const Core::GameState& state)
{
    return _question.Ask([this, offer = std::move(offer), &state] { EnableDialog(offer, state); });
}

void HideoutChoiceDialog::EnableDialog(const Offer& offer, const Core::GameState& state)
{
    _offer = offer;
    _selectedHideouts.Clear();
    _title = _localisation->GetText(offer.TitleKey);
    _anyOffered = !offer.Choices.empty();
    _canConfirm = offer.MinSelected == 0;
    _canClose = offer.Closable;
    _state = &state;
    SetUpRows(state);
}

void HideoutChoiceDialog::SetUpRows(const Core::GameState& state)
{
    for (size_t position = 0; HideoutDialogUI * row : Engine::FindAllBelow<HideoutDialogUI>(this))
    {
        const Core::HideoutPtr space = position < _offer.Spaces.size() ? _offer.Spaces[position] : nullptr;
        row->Setup(space, _offer.RespectRevealedState, state, std::ranges::count(_offer.Choices, space) > 0);
        ++position;
    }
}

void HideoutChoiceDialog::Toggle(HideoutDialogUI* row)
{
    if (row->chosen())
    {
        Deselect(row);
    }
    else if (_offer.MaxSelected > 0)
    {
        if (std::cmp_greater_equal(_selectedHideouts.Size(), _offer.MaxSelected))
            Deselect(_selectedHideouts.Keys().front());
        _selectedHideouts.Add(row, row->Hideout());
        row->SetChosen(true);
    }
    _canConfirm = std::cmp_greater_equal(_selectedHideouts.Size(), _offer.MinSelected);
}

void HideoutChoiceDialog::Deselect(HideoutDialogUI* row)
{
    row->SetChosen(false);
    _selectedHideouts.Remove(row);
    if (!_offer.InOrderOfChoice)
        return;

    // Closing the gap sends the next choice to the end.
    const std::vector<HideoutDialogUI*> remaining = _selectedHideouts.Keys();
    _selectedHideouts.Clear();
    for (HideoutDialogUI* chosen : remaining)
        _selectedHideouts.Add(chosen, chosen->Hideout());
}

void HideoutChoiceDialog::ViewCards(HideoutDialogUI* row)
{
    // The row was drawn when the dialog opened; the space may have changed since.
    _viewedSpace = row->Hideout();
    _viewedCards = _viewedSpace ? _viewedSpace->GetAttachedCards() : row->Cards();
    _viewedFaces = FacesOf(_viewedCards);
    _cardCarouselDialog
        ->ShowCards(_viewedCards, _offer.CardsTitleKey, true, false, nullptr, {}, _offer.RespectRevealedState)
        .Forget();
}

void HideoutChoiceDialog::LateUpdate(double /*deltaTime*/)
{
    // Another machine's move, or a card's effect, may change a space while the dialog or a look at it is open. Both
    // are held to the game at every frame, after the moves of the frame and before it is drawn.
    KeepRowsCurrent();
    FollowViewedSpace();
}

void HideoutChoiceDialog::KeepRowsCurrent()
{
    if (!_state || !IsOpen())
        return;
    // A look that asks nothing shows the spaces as they are now, as many as there are: a lair may be made or cleared
    // while it is open. A question keeps the spaces that it offers.
    if (_offer.SpacesNow && _offer.Choices.empty())
    {
        if (HideoutList now = _offer.SpacesNow(*_state); now != _offer.Spaces)
        {
            _offer.Spaces = std::move(now);
            return SetUpRows(*_state);
        }
    }
    for (HideoutDialogUI* row : Engine::FindAllBelow<HideoutDialogUI>(this))
        if (row->HasFallenBehind())
            row->Redraw(*_state);
}

void HideoutChoiceDialog::FollowViewedSpace()
{
    // A vampire that a search finds goes back to Morvane's hand, and its face must not stay on screen as if it still
    // lay there; a card that turns over there turns over in the look too.
    if (!_viewedSpace)
        return;
    CardList now = _viewedSpace->GetAttachedCards();
    std::vector<std::pair<const Core::ICard*, bool>> faces = FacesOf(now);
    if (faces == _viewedFaces)
        return;
    if (_cardCarouselDialog->FollowCards(_viewedCards, now))
    {
        _viewedCards = std::move(now);
        _viewedFaces = std::move(faces);
        return;
    }
    // The view was closed, or shows something else now.
    _viewedSpace = nullptr;
    _viewedCards.clear();
    _viewedFaces.clear();
}

void HideoutChoiceDialog::Confirm()
{
    HideoutList chosen;
    for (const auto& [row, hideout] : _selectedHideouts)
        chosen.push_back(hideout);
    if (canConfirm())
        _question.Answer(std::move(chosen));
}

void HideoutChoiceDialog::Close()
{
    if (canClose())
        _question.Answer({});
}

void HideoutChoiceDialog::CloseView()
{
    if (!anyOffered())
        Close();
}

Task<HideoutList> TrailChoiceDialog::ShowTrailChoiceDialog(std::string titleKey, const Core::GameState& state,
                                                           HideoutList choices, bool respectRevealedState,
                                                           int minSelected, int maxSelected)
{
    return Ask({.TitleKey = std::move(titleKey),
                .CardsTitleKey = "ui_hideout_cards",
                .Spaces = state.LocationTrail,
                .Choices = std::move(choices),
                .RespectRevealedState = respectRevealedState,
                .MinSelected = minSelected,
                .MaxSelected = maxSelected,
                .SpacesNow = [](const Core::GameState& now) { return now.LocationTrail; }},
               state);
}

void LairDialog::ShowDialog(std::string titleKey, const Core::GameState& state, bool respectRevealedState)
{
    Offer view = LairsOf(std::move(titleKey), state, respectRevealedState, 0);
    view.Choices.clear();
    Ask(std::move(view), state).Forget();
}

Task<HideoutList> LairDialog::ShowSelectDialog(std::string titleKey, const Core::GameState& state,
                                               bool respectRevealedState, int minSelected)
{
    return Ask(LairsOf(std::move(titleKey), state, respectRevealedState, minSelected), state);
}

LairDialog::Offer LairDialog::LairsOf(std::string titleKey, const Core::GameState& state, bool respectRevealedState,
                                      int minSelected)
{
    return {.TitleKey = std::move(titleKey),
            .CardsTitleKey = "advanced_rules_lair_cards",
            .Spaces = state.Lairs,
            .Choices = state.Lairs,
            .RespectRevealedState = respectRevealedState,
            .MinSelected = std::max(minSelected, 1),
            .MaxSelected = static_cast<int>(state.Lairs.size()),
            .Closable = minSelected == 0,
            .InOrderOfChoice = true,
            .SpacesNow = [](const Core::GameState& now) { return now.Lairs; }};
}
}
