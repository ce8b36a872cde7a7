/*
 * Checks that the action classes in the type table survive being written to JSON and read back,
 * and that damaged or nonsensical actions are refused. Samples builds one sound action per class
 * beside the text expected from it, and PayloadOf cuts the real JSON down to that short form. The
 * fixture makes a new game and a new list for each test, so a test may change its actions freely.
 * The tests compare the list with the type table, write and reread each row, forge its numbers one
 * at a time, and lastly give Validate actions of a wrong seat, kind or size.
 */
#include "actions/stories.h"
#include "runtime/json_text.h"
#include "runtime/type_table.h"
#include "state/log_markers.h"
#include "state/sequences.h"

#include <regex>

namespace Crovask::Tests
{
namespace
{
// Copies of a row share one action, because Entry is a shared pointer; a change made through one
// copy shows in the others.
struct Sample
{
    // Takes the action as its own class and moves it into a shared object of that class, so
    // nothing of the derived class is cut off on the way to ActionPtr. The constructor is not
    // explicit, which lets the table write a row as a braced list.
    template <class Action>
    Sample(Action action, std::string payload, std::string text = {})
        : Entry(std::make_shared<Action>(std::move(action))), Payload(std::move(payload)), Text(std::move(text))
    {}

    ActionPtr Entry;
    /// The saved members after the seat, without their quotes and type names.
    std::string Payload;
    /// What `ToString` gives after the class and seat.
    std::string Text;
};

std::string Saved(const ActionPtr& action)
{
    // The output has to be compact: the patterns in PayloadOf and in the forging test allow for no
    // spaces or line breaks between tokens.
    return WriteJson(action, {.Indented = false});
}

// Works in four passes whose order counts. With T for a type name, the end of a saved
// DiscardItemCardAction(1, {12, 3}) goes from "CardIds":{"$type":"T","$values":[12,3]}} to
// "CardIds":([12,3]}} to "CardIds":([12,3])} to CardIds:[12,3]} and at last to CardIds:[12,3].
std::string PayloadOf(const ActionPtr& action)
{
    // A list is saved as an object that wraps its $values. This wrapper must go first, since the
    // third pass removes the $type entries and this pattern would then find nothing.
    std::string text = std::regex_replace(Saved(action), std::regex(R"(\{"\$type":"[^"]*","\$values":)"), "(");
    // The brace after a list closes the wrapper opened above, so it becomes a parenthesis for the
    // next pass to delete. A brace of the enclosing object survives: ]}} turns into ])}.
    text = std::regex_replace(text, std::regex(R"(\]\})"), "])");
    // A UID is dropped only while it is -1, so the action must not have been given a number yet.
    text = std::regex_replace(text, std::regex(R"("\$type":"[^"]*",|"UID":-1,|["()])"), "");
    // Both patterns are anchored, so only the outermost braces and seat go; the movement inside
    // MorvaneMoveHunterAction keeps its PlayerIdx:1. The minus sign admits NoSeat, and the comma
    // is optional because an action without further members ends right after its seat.
    return std::regex_replace(text, std::regex(R"(^\{PlayerIdx:-?\d,?|\}$)"), "");
}

// No number repeats among the cards, nor among the rail tickets, so a list saved under another's
// name is noticed. In TradeAction, for example, TraderIncomingCards must be 9, which the tradee
// offered, and TraderOutgoingCards must be 7, which the trader offered.
Trade SampleTrade()
{
    Trade trade;
    trade.TraderOwnedItemCards = {ItemCardRef(1)};
    trade.TraderOwnedEventCards = {EventCardRef(2)};
    trade.TraderOwnedRailTickets = {RailTicketRef(3)};
    trade.TradeeOwnedItemCards = {ItemCardRef(4)};
    trade.TradeeOwnedEventCards = {EventCardRef(5)};
    trade.TradeeOwnedRailTickets = {RailTicketRef(0)};
    trade.TraderOwnedCards = {ItemCardRef(6)};
    trade.TraderOfferedCards = {ItemCardRef(7)};
    trade.TraderOfferedRailTickets = {RailTicketRef(1)};
    trade.TradeeOwnedCards = {ItemCardRef(8)};
    trade.TradeeOfferedCards = {ItemCardRef(9)};
    trade.TradeeOfferedRailTickets = {RailTicketRef(2)};
    trade.TraderIdx = trade.OtherPlayerIdx = 1;
    trade.TradeeIdx = trade.CurrentProposerIdx = 2;
    trade.FirstProposalMade = trade.TradeAccepted = true;
    return trade;
}

/// One action of every class, sound for the test content.
std::vector<Sample> Samples(int powerCard)
{
    // Appears as 4 in the expected texts, as in TargetsIdx:[0,4].
    constexpr int him = MorvaneSeat;
    constexpr auto road = ConnectionType::Road;
    const Trade trade = SampleTrade();
    // The row for ConvertHideoutToLairAction takes its expected text from this same object's
    // ToString, while the saved members are spelled out by hand.
    const auto space = std::make_shared<Hideout>(LocationCardRef(2), EncounterCardRef(3));
    // Stops short of the connection's number so that each row can add its own: 1 for Road, 3 for
    // RailYellow, 4 for Sea.
    const std::string route = "FromLocationId:2,ToLocationId:3,TypeOfConnection:";
    const std::string power = std::to_string(powerCard);
    // Expected alike from the four deck edits, whichever kind of card they hold.
    const std::string deckEdit = "AddedCards:[{Card:{ID:1},AddToTop:true}],RemovedCards:[{ID:2}]";
    const std::string keep = "ChosenCardID:5,ShowReceiveDialog:true,HandleExceedHandLimit:true";
    // Rows must be valid in the fixture's game, because they are validated too. Members stand in
    // the order in which they are saved, not that of the constructor: MoveByRail ends in true,
    // false yet gives RecordAction:false,UseRailTicket:true. Without a third string, ToString has
    // to end with the seat. NullCardID is saved as -595 and turns IsCancel to true in the classes
    // that save both. From the same trade, TradeProposalAction lists the event cards 2 and 5,
    // while TradeAction has null for them.
    return {
        {PhaseConcludedMarker(), ""},
        {GameOverMarker(), ""},
        {TutorialOverMarker(), ""},
        {TradeConcludedMarker(), ""},

        {MoveAction(1, 2, 3, road, true), route + "1,RecordAction:true", "/2/3/Road"},
        {MoveByRoad(1, 2, 3, true), route + "1,RecordAction:true", "/2/3/Road"},
        {MoveBySea(1, 2, 3, true), route + "4,RecordAction:true", "/2/3/Sea"},
        {MoveByRail(1, 2, 3, ConnectionType::RailYellow, true, false),
         route + "3,RecordAction:false,UseRailTicket:true", "/2/3/RailYellow"},
        {MoveToHospitalAction(1), ""},
        {SelectHunterHospitalAction(him, 3), "HospitalLocationID:3"},
        {MoveFromHospitalAction(1), "FromLocationId:-1,ToLocationId:-1,TypeOfConnection:0,RecordAction:true"},
        {HunterPlacementAction(1, 3), "LocationID:3", "/3"},
        {MorvanePlacementAction(him, 3), "LocationID:3", "/3"},
        {BatsMovementTrigger(1), ""},
        {MorvaneMoveHunterAction(std::make_shared<MoveBySea>(1, 2, 3, false)),
         "Movement:{PlayerIdx:1," + route + "4,RecordAction:false}", "/MoveBySea:1/2/3/Sea"},
        {RemoveBatsTokenAction(1), ""},

        {MorvaneMoveAction(him, 2, 3, EncounterCardRef(5), road, true),
         route + "1,RecordAction:true,LocationAttachedCard:{ID:5}", "/2/3/Road/EncounterCardRef:5"},
        {MorvaneMoveByRoad(him, 2, 3, MorvaneCombatCardRef(5), false),
         route + "1,RecordAction:false,LocationAttachedCard:{ID:5}", "/2/3/Road/MorvaneCombatCardRef:5"},
        {MorvaneMoveBySea(him, 2, 3, true), route + "4,RecordAction:true,LocationAttachedCard:{ID:-595}",
         "/2/3/Sea/EncounterCardRef:-595"},
        {MorvaneUsePowerCardAction(him, powerCard, LocationCardRef(5)),
         "FromLocationId:0,ToLocationId:0,TypeOfConnection:1,RecordAction:true,LocationAttachedCard:{ID:5},"
         "PowerCardID:" +
             power,
         "/" + power + "/LocationCardRef:5"},
        {MorvanePlaceLocationOnWolfFormAction(3, powerCard), "NodeID:3,WolfFormID:" + power},
        {MorvanePassPhaseAction(him), ""},
        {MorvaneTakePenalty(), ""},
        {ConvertHideoutToLairAction(him, space),
         "Hideout:{LocationCardRef:{ID:2},EncounterCards:[{ID:3}],MorvaneCombatCard:null,HasRumourToken:false,"
         "IsLocationCardRevealed:false}",
         "/" + space->ToString()},
        {ClearLairsAction(him, {2, 0}), "LairIds:[2,0]"},
        {PlaceEncounterCardAction(him, 5, 2, true), "HideoutIdx:2,EncounterCardID:5,HideoutIsLair:true", "/Lair:2/5"},
        {DiscardEncounterCardAction(him, 5, 2), "EncounterCardID:5,LocationCardID:2", "/5/2"},
        {DiscardEncounterCardsAction(him, true, {5, 2}), "EncounterCardIDs:[5,2],Replenish:true", "/5,2"},
        {MatureOrderedEncountersAction(him, {5, 2}), "OrderedEncounterIds:[5,2]", "/5,2"},
        {PlaceRumourTokenAction(him, 2), "TrailIdx:2", "/2"},

        {SupplyAction(1, 3), "LocationId:3"},
        {RestAction(1, 3), "LocationId:3"},
        {ReserveRailTicketAction(1), ""},
        {PsychicBond(3), ""},
        {PassAction(1), ""},
        {DefeatedPassAction(1), ""},
        {BecomeDelayedAction(NoSeat), ""},
        {BecomeUndelayedAction(1), ""},

        {SearchAction(1, 3), "LocationId:3", "/3"},
        {SearchOrderedEncountersAction(1, 3, {5, 2}), "LocationId:3,OrderedEncounterIds:[5,2]", "/3/5,2"},
        {InvokeEncounterCardAction(him, 5, 2, {}, true, false),
         "TargetedHunters:[],EncounterCardID:5,LocationCardID:2,MatureEffect:true,IsAmbush:false,IsCancel:false",
         "/5/2//Non-ambush/Mature"},
        {InvokeEncounterCardsAction(him, {5, 6}, 2, {1, 0}, false, true),
         "TargetedHunters:[1,0],EncounterCardIDs:[5,6],LocationCardID:2,MatureEffect:false,IsAmbush:true,IsCancel:"
         "false",
         "/5,6/2/1,0/Ambush/Non-mature"},
        {ResolveEffectAgainstSpecificHuntersAction(him, 5, {NoSeat, 1}), "EncounterCardID:5,TargetedPlayerIDs:[-1,1]",
         "/5/-1,1"},
        {ResolveEffectInLocationAction(him, 5, {3}), "EncounterCardID:5,LocationNodeIDs:[3]"},

        {InvokeEventCardAction(1, NullCardID, EventPlayTriggers::PreSearch),
         "EventCardID:-595,PlayTriggers:2097152,IsCancel:true", "/-595"},
        {InvokeEventCardsAction(1, {5, 2}, EventPlayTriggers::Dusk), "EventCardIDs:[5,2],PlayTriggers:8,IsCancel:false",
         "/5,2"},
        {InvokeItemCardAction(1, 5, ItemPlayTriggers::AsAction), "ItemCardID:5,PlayTriggers:1,IsCancel:false", "/5"},
        {InvokeItemCardsAction(1, {NullCardID}, ItemPlayTriggers::PreSearch),
         "ItemCardIDs:[-595],PlayTriggers:32,IsCancel:true", "/-595"},
        {ReceiveMorvaneEventCardFromDiscardAction(him, 5), "EventCardID:5"},
        {DiscardEventCardAction(him, {NullCardID}), "CardIds:[-595]", "/-595"},
        {DiscardItemCardAction(1, {12, 3}), "CardIds:[12,3]", "/12,3"},
        {DiscardRailTicketAction(1, {2}), "CardIds:[2]", "/2"},
        {MorvaneDiscardHunterCardAction(him, 1, 5, true), "TargetIdx:1,CardID:5,IsEventCard:true"},
        {RevealEventCardsAction(1, 2, {NullCardID}), "PlayerToRevealTo:2,CardIds:[-595],IsCancel:true", " to 2/-595"},
        {RevealItemCardsAction(1, him, {12, 3}), "PlayerToRevealTo:4,CardIds:[12,3],IsCancel:false", " to 4/12,3"},
        {SetHunterRevealedCardsAction(2, {5}, {6}), "RevealedItemCards:[5],RevealedEventCards:[6]",
         "/Items:5/Events:6"},
        {KeepPeekedEventCardAction(1, 5, true, true), keep, "/5"},
        {KeepPeekedItemCardAction(1, 5, true, true), keep, "/5"},

        {PlaceNodeTokenAction(1, 3, TokenType::Storm, 2), "NodeID:3,TokenType:4,TokenCount:2"},
        {RemoveNodeTokenAction(1, TokenType::Fog, 3), "TokenType:1,NodeId:3"},
        {PlaceConnectionTokenAction(him, 2, 5, road, TokenType::Roadblock),
         "NodeFromID:2,NodeToID:5,TypeOfConnection:1,TokenType:3"},
        {RemoveConnectionTokenAction(him, TokenType::Roadblock, road, 2, 5),
         "NodeFromID:2,NodeToID:5,TypeOfConnection:1,TokenType:3"},

        {TradeRequestAction(1, 2, true), "TradedPlayerIdx:2,EventCardTrade:true"},
        {ConfirmTradeAction(2, 1, false, true), "Choice:false,TraderPlayerIdx:1,TradeEventCards:true",
         " declined a trade request from 1"},
        {TradeProposalAction(2, &trade),
         "TraderOwnedItemCardIDs:[1],TraderOwnedEventCardIDs:[2],TraderOwnedRailTicketIDs:[3],"
         "TradeeOwnedItemCardIDs:[4],TradeeOwnedEventCardIDs:[5],TradeeOwnedRailTicketIDs:[0],"
         "TraderIdx:1,TradeeIdx:2,CurrentProposerIdx:2,OtherProposerIdx:1,"
         "TradedEventCards:false,FirstProposalMade:true,TradeAccepted:true,IsCancel:false,"
         "TraderOwnedCards:[6],TraderOfferedCards:[7],TraderOfferedRailTickets:[1],"
         "TradeeOwnedCards:[8],TradeeOfferedCards:[9],TradeeOfferedRailTickets:[2],LastProposerIdx:-1"},
        {TradeProposalResponseAction(2, TradeResponse::Modified), "TradeProposalResponse:2"},
        {TradeAction(1, 2, &trade),
         "TraderOwnedItemCardIDs:[1],TraderOwnedEventCardIDs:null,TraderOwnedRailTicketIDs:[3],"
         "TradeeOwnedItemCardIDs:[4],TradeeOwnedEventCardIDs:null,TradeeOwnedRailTicketIDs:[0],"
         "TradeeIdx:2,TradedEventCards:false,DeclinedTrade:false,CardsExchanged:true,"
         "TraderIncomingCards:[9],TraderIncomingRailTickets:[2],TraderOutgoingCards:[7],TraderOutgoingRailTickets:[1]"},

        {SelectEventCardCityTargetAction(1, {}), "NodeIDs:[]", "/empty"},
        {SelectEventCardLocationTargetAction(him, {0, 5}), "TrailIDs:[0,5]", "/0/5"},
        {SelectEventCardPlayerTargetAction(1, {0, him}), "TargetsIdx:[0,4]", "/0,4"},
        {SelectCardResolveEffectAction(1, 2), "ChoiceIdx:2", "/2"},
        {YesNoChoiceAction(1, true), "Choice:true", "/True"},
        {HunterSelectCombatCardAction(1, 5), "CombatCardID:5", "/5"},
        {MorvaneSelectCombatOptionsAction(him, 1, 5), "EngagedHunterIdx:1,CombatCardID:5", "/1/5"},
        {PlottingSelectCardAction(him, 5), "ChosenCardID:5"},
        {SelectCombatCardEffectTargetAction(him, {1, 1}), "TargetsIdx:[1,1]"},
        {CancelCombatAction(him, true), "Choice:true", "/True"},
        {BecomeDelayedJoinCombatAction(1), ""},
        {EscapeAsBatChoiceAction(him, false), "Choice:false", "/False"},

        {UpdateEventCardCollectionAction({{EventCardRef(1), true}}, {EventCardRef(2)}), deckEdit, "/1^/2"},
        {UpdateItemCardCollectionAction({{ItemCardRef(1), true}}, {ItemCardRef(2)}), deckEdit, "/1^/2"},
        {UpdateRailTicketCardCollectionAction({{RailTicketRef(1), true}}, {RailTicketRef(2)}), deckEdit, "/1^/2"},
        {UpdateEncounterCardCollectionAction({{EncounterCardRef(1), true}}, {EncounterCardRef(2)}), deckEdit, "/1^/2"},
        {UpdateInfluenceAction(-2), "InfluenceChange:-2", "/-2"},
        {UpdateDespairAction(2), "DespairChange:2"},
        {UpdatePlayerDebuggingOptionsAction(PlayerDebugging::Options::CharactersStartInAnyCity, true),
         "Option:8,Apply:true"},
    };
}

class SavedActions : public testing::Test
{
protected:
    // Must stay declared before samples, whose initialiser asks this game for a card; members are
    // built in the order of their declaration.
    Scenario game{{.Rules = WithPowers}};
    const std::vector<Sample> samples = Samples(game.Card("Wolf Form").ID);
};

TEST_F(SavedActions, EveryClassInTheTableHasASample)
{
    Names sampled;
    for (const Sample& sample : samples)
        sampled.emplace_back(IGameAction::Types().NameOf(*sample.Entry));

    // The order is free but the count is exact: a class without a sample fails, and so does a
    // second sample of one class.
    EXPECT_THAT(sampled, testing::UnorderedElementsAreArray(IGameAction::Types().Names()));
    // Both sides of the check above come from the same table, so a renamed class would pass it.
    // These literals pin two names in full, namespace included.
    EXPECT_THAT(sampled,
                testing::IsSupersetOf({"Crovask.Core.GameActions.MoveByRoad", "Crovask.Core.AI.ClearLairsAction"}));
}

TEST_F(SavedActions, AreWrittenMemberByMemberAndReadBackTheSame)
{
    for (const auto& [action, payload, text] : samples)
    {
        SCOPED_TRACE(action->BaseToString());
        // Has to run before the UID is set below, since PayloadOf would leave any number but -1 in
        // the text.
        EXPECT_EQ(PayloadOf(action), payload);
        EXPECT_THAT(action->ToString(), testing::EndsWith(std::to_string(action->PlayerIdx) + text));

        // A number other than the initial -1 shows that the UID itself is carried over. The row is
        // const, but the action behind its pointer is not.
        action->UID = 17;
        const auto read = ReadJson<ActionPtr>(Saved(action));
        // Comparing the two texts covers every saved member without needing an equality operator
        // on the actions.
        EXPECT_EQ(Saved(read), Saved(action));
        EXPECT_NO_THROW(read->Validate(game.State()));
        // Equal JSON cannot reveal a member that is never saved; one that the long text mentions
        // would show here.
        EXPECT_EQ(read->ToLongString(game.State()), action->ToLongString(game.State()));
    }
}

/// Members that no game can put out of range, or whose range only the code that reads them knows.
bool MayHoldAnyNumber(const IGameAction& action, const std::string& member)
{
    // Excuses only the plain lists of a trade. TraderOwnedCards is let off, whereas
    // TraderOwnedItemCardIDs ends in IDs and is still forged.
    const bool picksFromHand = IsAnyOf<TradeAction, TradeProposalAction>(action) &&
                               (member.ends_with("Cards") || member.ends_with("RailTickets"));
    // Covers both FromLocationId and ToLocationId, which are -1 in the sound sample. The
    // TypeOfConnection of the same action is still forged.
    const bool goesNowhere = IsA<MoveFromHospitalAction>(action) && member.ends_with("LocationId");
    return picksFromHand || goesNowhere ||
           Contains(Names{"UID", "PlayTriggers", "Option", "ChoiceIdx", "LairIds"}, member);
}

TEST_F(SavedActions, WithAnyOneNumberOutOfRangeAreRefused)
{
    // Finds either a member's name or a whole number with its sign. The lookahead leaves the
    // following comma unread so that it can introduce the next number: [5,2] gives the matches [5
    // and ,2. The dollar sign keeps $type and $values from counting as names, so numbers in a list
    // stay under the name of the list.
    const std::regex token(R"re("(\w+)":|[:,\[](-?\d+)(?=[,\]}]))re");
    for (const Sample& sample : samples)
    {
        // Matches cannot overlap, and both a name and the number after it need the colon between
        // them. Doubling it gives each its own: "NodeID"::3 yields "NodeID": and then :3.
        const std::string saved = std::regex_replace(Saved(sample.Entry), std::regex(R"(":)"), "\"::");
        std::string member;
        // The iterator refers to saved and token without copying them, so both must outlive the
        // loop and stay unchanged.
        for (std::sregex_iterator match(saved.begin(), saved.end(), token), end; match != end; ++match)
        {
            if ((*match)[1].matched)
                member = (*match)[1];
            if (!(*match)[2].matched || MayHoldAnyNumber(*sample.Entry, member))
                continue;

            // A new copy each time keeps all the other numbers sound, so [5,2] is tried as
            // [99999,2] and then as [5,99999]. The match positions count the doubled colons, which
            // is why those are merged only after the replacement.
            std::string forged = saved;
            forged.replace(match->position(2), match->length(2), "99999");
            forged = std::regex_replace(forged, std::regex("::"), ":");
            // Either the reading or the validation may refuse the forgery; the test accepts both.
            EXPECT_THROW(ReadJson<ActionPtr>(forged)->Validate(game.State()), std::exception) << forged;
        }
    }
}

TEST_F(SavedActions, OfTheWrongSeatKindOrSizeAreRefused)
{
    const int feed = game.Card("Feed").ID;
    // Many of these differ from an accepted sample in one respect. NoSeat is fine for
    // BecomeDelayedAction but not for SupplyAction, a storm may stand on a node but a roadblock
    // may not, and an encounter card may have no targets unless it is an ambush. A hunter's move
    // may sit inside MorvaneMoveHunterAction, but Morvane's own may not.
    for (const Sample& forged : std::vector<Sample>{
             {RestAction(MorvaneSeat, 1), "Morvane takes a hunter's action"},
             {MorvanePassPhaseAction(0), "a hunter takes Morvane's"},
             {SupplyAction(NoSeat, 1), "nobody acts"},
             {MoveByRoad(0, 1, 0, true), "a move to nowhere"},
             {MoveByRail(0, 1, 2, ConnectionType::Road, true, true), "a train on the road"},
             {MorvaneMoveByRoad(MorvaneSeat, 1, 2, ItemCardRef(0), true), "an item on the trail"},
             {MorvaneUsePowerCardAction(MorvaneSeat, 0, std::nullopt), "a location as a power"},
             {MorvaneUsePowerCardAction(MorvaneSeat, feed, EventCardRef(0)), "an event with a power"},
             {MorvaneMoveHunterAction(nullptr), "no movement"},
             {MorvaneMoveHunterAction(std::make_shared<MorvaneMoveByRoad>(MorvaneSeat, 1, 2, std::nullopt, true)),
              "a second move of his own"},
             {InvokeEncounterCardsAction(MorvaneSeat, {0}, 0, {}, false, true), "an ambush of nobody"},
             {PlaceNodeTokenAction(0, 1, TokenType::Roadblock, 1), "a roadblock on a city"},
             {TradeRequestAction(1, 1, false), "a trade with himself"},
             {DiscardItemCardAction(0, std::vector<int>(10'000)), "an endless list"},
         })
    {
        // Payload holds the reason here instead of saved text, and is printed only on failure. The
        // action goes straight to Validate, without passing through JSON.
        EXPECT_THROW(forged.Entry->Validate(game.State()), std::exception) << forged.Payload;
    }
}
}
}
