/*
 * Runs each question that is answered on the map as a coroutine. A Picking guard spans the whole
 * pick, the map's selecting supplies the answer, and a move is then walked and confirmed, with the
 * piece put back and the question repeated on a refusal. Picks that a player may drop leave their
 * source in _cancellable, and the guard of the next pick completes it with null. Await keeps the
 * asked seat, from which InterruptedSeat tells whether a pick was put aside.
 */
#include "local_player/movement/map_picks.h"

#include "game_screen/hud/game_hud.h"
#include "game_screen/map/map_view.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/player_context.h"
#include "local_player/movement/pieces.h"
#include "runtime/completion_source.h"
#include "runtime/scope_exit.h"
#include "state/events/player_events.h"

namespace Crovask::Gameplay
{
/// Marks a pick for as long as it lives.
class MapPicks::Picking
{
public:
    Picking(MapPicks& picks, bool askedByRules) : _picks(picks), _askedByRules(askedByRules)
    {
        // The earlier pick is ended before this one is counted. A counter serves better than a
        // flag here, since the earlier pick may still be unwinding: the count can go from 1 to 2
        // and back to 1 without IsPicking turning false in between.
        _picks.StopWaitingForSelectLocationIfRequired();
        ++_picks._picks;
        if (_askedByRules)
            UIEvents::OnSelectingLocationResolveEffect(true);
    }

    Picking(const Picking&) = delete;
    Picking& operator=(const Picking&) = delete;

    ~Picking()
    {
        // Runs on every way out of the pick, exceptions included, so the count and the interface
        // event stay paired with the constructor's.
        --_picks._picks;
        if (_askedByRules)
            UIEvents::OnSelectingLocationResolveEffect(false);
    }

private:
    MapPicks& _picks;
    bool _askedByRules;
};

template <typename Answer>
Task<Answer> MapPicks::Await(const Player& player, Task<Answer> pick)
{
    // Set only while the answer is awaited. The scope exit clears it on an exception too, so no
    // stale seat can be reported as interrupted.
    _askedSeat = player.Seat;
    const ScopeExit answered([this] { _askedSeat = NoSeat; });
    co_return co_await pick;
}

Task<const CVKNode*> MapPicks::PickCity(const Player& player, std::string purpose, std::optional<Locations> locations,
                                        TokenType tokenToPlace)
{
    // Checked before the guard is made, so an empty list neither ends a waiting pick nor raises
    // the selecting event. A missing list is a different case and offers all cities.
    if (locations && locations->empty())
        co_return nullptr;
    const Picking picking(*this, true);
    co_return co_await Await(player, Selecting().PlayerSelectCity(player, {}, true, purpose, locations, tokenToPlace));
}

Task<const CVKConnection*> MapPicks::PickConnection(const Player& player, std::string purpose,
                                                    Connections excludedRoads, Connections excludedRails)
{
    const Picking picking(*this, true);
    co_return co_await Await(player,
                             Selecting().PlayerSelectConnection(player, {}, purpose, excludedRoads, excludedRails));
}

Task<const CVKNode*> MapPicks::PickCityOrCancel(const Player& player, std::string purpose)
{
    const Picking picking(*this, false);
    const LocationSelecting::NodeSource source;
    // Registered after the guard is made; the other way round, the guard's constructor would
    // complete this very source with null. Await is not used, so this pick never counts as
    // interrupted.
    _cancellable = source;
    co_return co_await Selecting().PlayerSelectCity(player, source, false, purpose, std::nullopt, TokenType::None);
}

Task<const CVKNode*> MapPicks::ChooseStartingLocation(int idx)
{
    // No source is registered, so the player cannot back out; the guard has already ended any pick
    // that could be cancelled.
    const Picking picking(*this, false);
    const GameState& state = _context.State();
    const LocaleParam player = _context.PlayerParam(idx);
    const std::string purpose = _context.Text("select_purpose_starting_city", {player});
    while (true)
    {
        const CVKNode* city =
            co_await Await(state.PlayerAt(idx), Selecting().GetPlayerStartingCity(purpose, state.PlayerAt(idx), state));
        if (co_await _context.Confirm().PlayerConfirmedAction(Confirmable::StartingLocation,
                                                              "confirm_action_starting_location",
                                                              {player, {"{city}", _context.NameOf(*city)}}))
            co_return city;
        // Once the room is gone for good the city is not asked for again: the pick waits for the scene to end.
        if (_context.IsRoomLost())
            co_await CompletionSource<>().Wait();
    }
}

Task<std::optional<ChosenMove>> MapPicks::HandleLocationMovement(MoveRequest request)
{
    const Picking picking(*this, request.CardSource);
    Player& mover = _context.State().PlayerAt(request.PlayerIdx);
    // Taken once, before the piece walks, because ChosenMove must name the place it set out from.
    const CVKNode* start = mover.PathFinder.GetNode();
    // Once the room is gone for good, a move put back is not asked for again.
    while (!_context.IsRoomLost() && !Reach(request, _context.State()).IsEmpty())
    {
        const CVKNode* goal = co_await AskDestination(mover, request);
        if (!goal)
        {
            PlayerEvents::RefocusPlayer(mover);
            break;
        }
        // Reach is built afresh for each use, which applies the mover's blockers again after the
        // wait for an answer.
        const Route route = Reach(request, _context.State()).RouteTo(*goal);
        if (co_await WalkAndConfirm(mover, route))
            co_return ChosenMove{start, goal, route.Connection};
        // Resets the path finder's node as well as the drawing. If a walk from A to B is refused,
        // the next Reach must start at A, not at B.
        PutPieceBack(mover, _context.State());
    }
    // A move that the rules wait for, as a card's, can have no answer once the room is gone for good: it waits for the
    // scene to end, rather than break the game off as if the piece had nowhere to go.
    if (_context.IsRoomLost() && request.CardSource)
        co_await CompletionSource<>().Wait();
    co_return std::nullopt;
}

Task<const CVKNode*> MapPicks::AskDestination(Player& mover, MoveRequest request)
{
    const GameState& state = _context.State();
    const Reach reach(request, state);
    const auto purpose = [&](const char* key) { return _context.Text(key, {_context.PlayerParam(mover)}); };
    // Each asking has its own source, so a pick repeated after a refused confirmation can be
    // cancelled like the first.
    const LocationSelecting::NodeSource source;
    if (!request.CardSource)
        _cancellable = source;

    if (reach.IsByRail())
    {
        return Await(mover, Selecting().GetPlayerMovementNodeByRail(mover, reach.Steps(), reach.YellowSteps(), source,
                                                                    purpose("select_purpose_move_rail"), state,
                                                                    request.CardSource));
    }
    if (request.TypeOfConnection == ConnectionType::Sea)
    {
        return Await(mover, Selecting().GetPlayerMovementNodeByOcean(
                                mover, reach.Steps(), source, purpose("select_purpose_move_sea"), state,
                                request.Unoccupied, request.AllowedNodes, request.CardSource));
    }
    return Await(mover, Selecting().GetPlayerMovementNodeByRoad(
                            mover, reach.Steps(), source,
                            purpose(mover.IsMorvane() ? "select_purpose_move_generic" : "select_purpose_move_road"),
                            state, request.Unoccupied, reach.IncludesSea(), request.AllowedNodes, request.CardSource));
}

Task<bool> MapPicks::WalkAndConfirm(Player& mover, Route route)
{
    CharacterSealsUI& seals = *_context.Hud.seals();
    seals.SetIsMovingCharacter(true);
    // Lasts until the coroutine ends, so the seals count the character as moving during the
    // confirmation too, not just on the walk.
    const ScopeExit arrived([&] { seals.SetIsMovingCharacter(false); });

    // Undoes the offset and scale that SpreadPieces may have given a piece sharing its location.
    // The route must have at least one node, as its last one names the city below.
    mover.ResetPositionAndScale();
    co_await mover.PathFinder.MoveDownPath(route.Way, route.Connection);
    co_return co_await _context.Confirm().PlayerConfirmedAction(
        Confirmable::CharacterMovement, "confirm_action_move",
        {_context.PlayerParam(mover), {"{city}", _context.NameOf(*route.Way.Nodes.back())}});
}

void MapPicks::StopWaitingForSelectLocationIfRequired()
{
    if (!CanCancel())
        return;
    Selecting().OnCancelPressed();
    // The null is what AskDestination's caller sees as backing out: it refocuses the mover and
    // returns no move.
    _cancellable->Complete(nullptr);
}

int MapPicks::InterruptedSeat() const
{
    // Put aside means that the map is selecting nothing while another character is shown. With
    // seat 2 asked and player 0 selected, the result is 2; with player 2 selected it is NoSeat.
    // With no pick awaited, _askedSeat is NoSeat itself, so both branches agree.
    const bool isPutAside = Selecting().CurrentState() == LocationSelectState::None &&
                            _askedSeat != _context.Controller().SelectedPlayerIdx;
    return isPutAside ? _askedSeat : NoSeat;
}

LocationSelecting& MapPicks::Selecting() const
{
    return _context.Map.Selecting();
}
}
