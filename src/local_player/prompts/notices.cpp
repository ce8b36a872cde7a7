/*
 * Builds the boxes that only inform, and settles whether the rules wait for them. Each dialog
 * method works out the seat that the news concerns, packs its texts and values into a closure and
 * passes both to `Tell`. What comes back is either the box's own task or one that is already
 * complete, so callers await both alike. The closures hold their texts and values as copies, since
 * a box may still be open after the method has returned.
 */
#include "local_player/prompts/notices.h"

#include "controller/flow/turn_order.h"
#include "dialogs/game_dialogs.h"

namespace Crovask::Gameplay
{
bool NoticeHoldsTheGame(const PlayerContext& context, int concernedSeat)
{
    // Without a remote the seat is not looked at: offline, even news about a computer's seat holds
    // the game.
    const GameController& controller = context.Controller();
    return !controller.Remote() || controller.IsLocalHuman(concernedSeat);
}

Task<> Tell(PlayerContext& context, int concernedSeat, std::function<Task<>()> show)
{
    if (NoticeHoldsTheGame(context, concernedSeat))
        return show();
    // The context takes the box's task, and the caller gets a finished one, so the rule that
    // awaits it goes on at once.
    context.Run(show);
    return Task<>::Completed();
}

int SeatOnTurn(const PlayerContext& context)
{
    const GameState& state = context.State();
    // A running encounter outranks the turn order, whoever would be next.
    return state.EncounterState.EncounterIsRunning ? MorvaneSeat : GetNextPlayerIdx(state, context.Controller());
}

Task<> Notices::RunOkDialog(std::string titleKey, std::string descriptionKey, std::string descriptionParamName,
                            std::vector<std::string> descriptionParamKeys)
{
    // A trade that waits on the other machine holds the game, so a notice in front of it comes after the answer.
    Dialogs().EndTradeWaiting();
    // An empty parameter name means that the description has no placeholder, and the keys are then
    // ignored. Otherwise all the keys become one list under that single name.
    LocaleParams params;
    if (!descriptionParamName.empty())
        params.push_back({descriptionParamName, Context().ListOf(descriptionParamKeys)});
    return Tell(Context(), SeatOnTurn(Context()), [&ok = Dialogs().Ok(), titleKey, descriptionKey, params] {
        return ok.ShowOkDialog(titleKey, descriptionKey, params);
    });
}

Task<> Notices::RunOkDialog(std::string titleKey, LocaleParam titleParam, std::string descriptionKey,
                            std::vector<LocaleParam> descriptionParams)
{
    return Tell(Context(), SeatOnTurn(Context()),
                [&ok = Dialogs().Ok(), titleKey, titleParam, descriptionKey, descriptionParams] {
                    return ok.ShowOkDialog(titleKey, titleParam, descriptionKey, descriptionParams);
                });
}

Task<> Notices::RunOkDialog(std::string titleKey, std::vector<NoticeLine> descriptionParamList)
{
    std::string description;
    // The value is localised first, then set into its line. Each line ends in a line break, the
    // last one too, and an empty list gives an empty description. As the text is finished here,
    // the box is opened through the prelocalised call.
    for (const NoticeLine& line : descriptionParamList)
        description += Context().Text(line.TextKey, {{line.ParamName, Context().Text(line.Value)}}) + '\n';
    return Tell(Context(), SeatOnTurn(Context()),
                [&ok = Dialogs().Ok(), title = Context().Text(titleKey), description] {
                    return ok.ShowOkDialogPrelocalised(title, description);
                });
}

Task<> Notices::RunDamagePreventedDialog(int damage, Player& player)
{
    return Tell(Context(), player.Seat, [&ok = Dialogs().Ok(), damage, who = Context().PlayerParam(player)] {
        return ok.ShowOkDialog("ui_damage_prevented_title", "ui_damage_prevented", {{"{n}", damage}, who});
    });
}

Task<> Notices::RunDamagedDialog(Player& player)
{
    // Health is read now and not when the box opens: a player at 5 is told 5, even if it changes
    // while the box waits.
    return Tell(Context(), player.Seat,
                [&ok = Dialogs().Ok(), who = Context().PlayerParam(player), health = player.Health()] {
                    return ok.ShowOkDialog("ui_damaged_title", who, "ui_damaged_msg", {{"{health}", health}});
                });
}

Task<> Notices::RunHospitalisedDialog(Player& player)
{
    return Tell(Context(), player.Seat, [&ok = Dialogs().Ok(), who = Context().PlayerParam(player)] {
        return ok.ShowOkDialog("hospital", "ui_hospitalised", {who});
    });
}

Task<> Notices::RunDehospitalisedDialog(Player& player)
{
    return Tell(Context(), player.Seat, [&ok = Dialogs().Ok(), who = Context().PlayerParam(player)] {
        return ok.ShowOkDialog("hospital", "ui_dehospitalised", {who});
    });
}

Task<> Notices::RunBiteRemovedDialog(Player& player)
{
    // The number of bites is likewise fixed at the time of the call.
    return Tell(Context(), player.Seat,
                [&ok = Dialogs().Ok(), who = Context().PlayerParam(player), bites = player.BiteCount()] {
                    return ok.ShowOkDialog("ui_bite_removed_title", "ui_bite_removed", {who, {"{n}", bites}});
                });
}
}
