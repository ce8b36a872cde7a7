/*
 * Plays combats on the game screen through keys, mouse and pad, and checks both what is shown and
 * what the rules have logged. Fight wraps the table: Begin starts RunCombat, and the tests then
 * answer its prompts while it is under way. The Combat tests go through the whole rules flow or
 * mount a view on a prepared state, while the CombatBoard tests drive the board directly and await
 * the tasks that it returns. Both kinds read the same live GameState, so a state that a view
 * should pick up as it mounts has to be set before Open.
 */
#include "actions/replies/combat_replies.h"
#include "cards/definitions/combat_card_data.h"
#include "controller/combat/combat_flow.h"
#include "dialogs/combat/combat_board_ui.h"
#include "state/sequences.h"
#include "support/game_table.h"
#include "support/screen/virtual_pad.h"

namespace Crovask::Tests
{
using namespace Gameplay;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
/// A combat on the real game screen.
class Fight : public GameTable
{
public:
    using GameTable::GameTable;

    /// Against Morvane, unless a vampire is named.
    Fight& Begin(Seats hunters, std::string vampire = {})
    {
        // The name is turned into an ID here, and the function below captures copies, because
        // Begin returns while the combat is still going on.
        const std::optional<int> vampireID = vampire.empty() ? std::nullopt : std::optional(Game.Card(vampire).ID);
        Open().Context().Dialogs.Ok().OkButton();
        Wait().Run([hunters, vampireID](GameState& state, GameController& controller) {
            for (const int seat : hunters)
                state.CombatState.PlayersInCombat.push_back(&state.PlayerAt(seat));
            // Morvane goes in after the hunters, the same order that the tests use when they fill
            // PlayersInCombat or call StartCombat themselves.
            state.CombatState.PlayersInCombat.push_back(&state.MorvanePlayer());
            if (vampireID)
                state.CombatState.VampireInCombat = VampireEncounterCardRef(*vampireID);
            return RunCombat(state, controller);
        });
        return *this;
    }

    /// Leaves Morvane holding one card of each name.
    void DealMorvane(std::vector<std::string> names)
    {
        // Both are references into the live state, so the hand changes under the running combat.
        // Call this while the combat waits for somebody else's card, before Morvane is asked for
        // his.
        auto& hand = Combat().MorvaneCombatHand;
        auto& deck = Game.State().MorvaneCombatCards.Deck;
        // The old hand goes back to the deck first, so a wanted card is found there even if
        // Morvane was already holding it. The exchange empties the hand before the loop starts,
        // which leaves exactly the named cards in it afterwards.
        for (const MorvaneCombatCardRef card : std::exchange(hand, {}))
            deck.AddToBack(card);
        for (const std::string& name : names)
            hand.push_back(deck.Take(MorvaneCombatCardRef(Game.Card(name).ID)));
    }

    // A failure of the runner ends the wait as well, so that a broken combat does not use up the
    // whole 30 seconds. The return alone therefore does not prove that the condition holds.
    void Until(const std::function<bool()>& condition)
    {
        Screen.RunUntil([&] { return Game.Runner().Failure() || condition(); }, Seconds{30});
        Wait(0);
    }

    void UntilShown(const QString& text)
    {
        Until([&] { return Screen.Shows(text); });
    }

    void UntilAsked(int seat)
    {
        // The board has to name the seat and the hand has to be taking a choice. Either one alone
        // could be true while the cards are still on their way.
        Until([&] { return Board().choosingSeat() == seat && Hand().choosing(); });
    }

    /// Steps to the card with the keys, and plays it with the mouse.
    void Play(int seat, const std::string& name)
    {
        // The wait comes first because the loop below reads the focussed card at once, and needs
        // the carousel to have one.
        UntilAsked(seat);
        const DraggableCardCarousel& cards = *Hand().handCardCarousel();
        for (size_t step = 0; cards.FocussedCard()->BaseData()->Name != name; ++step)
        {
            // As many steps are allowed as there are cards. With three cards the focus is checked
            // before each of three presses and once after the last, and a name that is still not
            // found fails here instead of looping for ever.
            Require(step < cards.Cards().size(), "Seat {} is not offered {}", seat, name);
            Screen.Press(Qt::Key_E);
            Wait(0.2);
        }
        Screen.Click("playCombatCard");
    }

    void Pick(int seat)
    {
        // The button of the first hunter stands for the whole rank: once it takes input, the
        // hunter of the given seat is tapped, whichever place that is. At least one hunter must be
        // in the formation.
        Until([&] { return Formation().Hunters().front()->hunterButton()->interactable(); });
        Screen.Tap(fmt::format("hunter{}", seat));
    }

    // The delay picks the moment of an animation that the screenshot catches, from 0.12 for a blow
    // to 1.8 for the bat's flight.
    void Look(const QString& name, double after = 0.4)
    {
        Wait(after);
        Screen.Screenshot("combat_" + name);
        EXPECT_THAT(Screen.ClippedTexts(), IsEmpty()) << name.toStdString();
    }

    /// At the smallest window that we support and at the widest, then back at the usual size: every control that the
    /// combat offers lies within the window.
    void LookAtBothEnds(const QString& name)
    {
        for (const QSize size : {QSize(1280, 720), QSize(2560, 1080)})
        {
            Screen.Resize(size);
            Wait(0.4);
            // For "duel_hand" at the smallest size this gives "combat_duel_hand_1280x720".
            const QString shot = QString("combat_%1_%2x%3").arg(name).arg(size.width()).arg(size.height());
            Screen.Screenshot(shot);
            EXPECT_THAT(Screen.ClippedTexts(), IsEmpty()) << shot.toStdString();
            const QQuickItem& root = Screen.Stage().Root();
            // The whole rectangle of a control has to lie inside the root, so one that is cut off
            // at an edge fails too. Both controls must exist, which means that a hand has to be on
            // offer when this is called.
            for (const char* control : {"playCombatCard", "combatHand"})
                EXPECT_TRUE(QRectF(0, 0, root.width(), root.height())
                                .contains(Engine::StageRect(Screen.Find<QQuickItem>(control))))
                    << control << " in " << shot.toStdString();
        }
        // The steps that follow in a test count on the usual size.
        Screen.Resize(Engine::Stage::DesignSize);
        Wait(0.4);
    }

    /// The places in the rank, from the top, of the hunters in the order of the combat.
    std::vector<int> Places() const
    {
        return Select(Formation().Hunters(), [](auto* one) { return one->DefaultAttachPoint->verticalOrderIndex(); });
    }

    // The order of the seats is kept, and matters wherever the result is compared with a list that
    // the board returns. The pointers lead into the game's own state.
    PlayerList Players(Seats seats) const
    {
        return Select(seats, [&](int seat) { return &Game.State().PlayerAt(seat); });
    }

    // The container is dereferenced without a check, so the seat has to be in the formation at
    // that moment.
    CombatBoardCharacterContainer& Shown(int seat) const
    {
        return *Formation().GetContainerFromPlayer(Game.State().PlayerAt(seat));
    }

    CombatState& Combat() const { return Game.State().CombatState; }
    CombatBoardUI& Board() const { return Context().CombatBoard; }
    CombatFormation& Formation() const { return *Board().formation(); }
    CombatHandUI& Hand() const { return *Board().hand(); }
};

Task<> FailToResolve()
{
    // Waiting for a frame first makes the failure arrive out of a suspended task, so it has to
    // travel through the animation that awaits it.
    co_await NextFrame();
    Fail("The card broke");
}
}

TEST(Combat, ADuelShowsWhoPlayedWhatWhatMatchedAndWhoWasHurt)
{
    Fight fight;
    fight.Begin({1}).UntilAsked(1);
    // Three rounds are laid out by this hand: Fangs is cancelled by the Knife, Claws gets past the
    // Punch, and Plotting opens a second choice.
    fight.DealMorvane({"Fangs", "Claws", "Plotting"});
    fight.Look("duel_hand");
    fight.LookAtBothEnds("duel_hand");
    EXPECT_FALSE(fight.Board().hasDiscards());

    fight.Play(1, "Knife");
    fight.Play(MorvaneSeat, "Fangs");
    fight.UntilShown("Knife cancels Fangs!");
    EXPECT_THAT(fight.Board().matchedIcons(), ElementsAre("fangs"));
    fight.Look("duel_cancelled");
    // This waits for the health on the figure, not in the rules, since the blow is only worth a
    // picture once the board shows it.
    fight.Until([&] { return fight.Shown(MorvaneSeat).health() < fight.Game.Morvane().StartingHealth(); });
    fight.Look("duel_blow", 0.12);

    fight.Play(1, "Punch");
    EXPECT_TRUE(fight.Screen.Shows("Round 2 of 6"));
    // By the second round the board must have caught up with the rules.
    EXPECT_EQ(fight.Shown(MorvaneSeat).health(), fight.Game.Morvane().Health());
    fight.Play(MorvaneSeat, "Claws");
    fight.UntilShown("Punch does not stop Claws");
    EXPECT_THAT(fight.Board().matchedIcons(), IsEmpty());
    fight.Look("duel_stands");

    // Plotting offers his whole deck, and its status effect can be looked up.
    fight.Play(1, "Knife");
    EXPECT_EQ(fight.Shown(1).health(), fight.Game.Hunter(1).Health());
    EXPECT_GT(fight.Shown(1).figure()->damage(), 0);
    fight.Play(MorvaneSeat, "Plotting");
    fight.UntilShown("take any card");
    fight.UntilAsked(MorvaneSeat);
    // For this one choice the carousel holds the combat deck instead of the hand, so the sizes
    // must agree before a card is taken from it.
    EXPECT_EQ(std::ssize(fight.Hand().handCardCarousel()->Cards()), fight.Game.State().MorvaneCombatCards.Deck.Count());
    fight.Play(MorvaneSeat, "Strength");
    fight.UntilAsked(1);
    EXPECT_EQ(fight.Game.Logged<PlottingSelectCardAction>().size(), 1u);
    fight.Click("effects4");
    EXPECT_TRUE(fight.Screen.Shows("Effects on Morvane"));
    EXPECT_TRUE(fight.Screen.Shows("Scheming"));
}

TEST(Combat, MorvanePicksAmongFourHuntersAndIsWarnedOfAnIdleCard)
{
    Fight fight({.Phase = TimePhase::Night});
    // With one point of health left, this hunter falls to the Claws that Morvane aims at seat 2
    // below. Seat 1 escapes, which leaves seats 0 and 3 for the checks at the end.
    fight.Game.Hunter(2).WithHealth(1).Holds("Garlic");
    fight.Game.Hunter(3).Holds("Garlic").Wounded(4);
    fight.Begin({0, 1, 2, 3}).UntilAsked(0);
    fight.DealMorvane({"Claws", "Escape as Mist"});
    fight.Play(0, "Pistol");
    fight.Play(1, "Escape");
    fight.UntilAsked(2);
    fight.Look("four_hand");
    fight.Play(2, "Punch");
    fight.Play(3, "Garlic");

    fight.Play(MorvaneSeat, "Escape as Mist");
    fight.UntilShown("too early");
    // Answering "No" takes the card back: Morvane is asked again, and his slot must still be
    // empty.
    fight.Wait().Screen.Click("No");
    fight.UntilAsked(MorvaneSeat);
    EXPECT_TRUE(fight.Shown(MorvaneSeat).slotEmpty());
    fight.Play(MorvaneSeat, "Claws");

    // The first pick selects seat 0 and the second clears it, so there is nothing to finish with.
    // Then seat 0 is picked once more and seat 2 replaces it, because only one hunter can be
    // engaged.
    fight.Pick(0);
    fight.Pick(0);
    EXPECT_FALSE(fight.Board().canFinishSelectingHunters());
    fight.Pick(0);
    fight.Pick(2);
    EXPECT_FALSE(fight.Shown(0).figure()->selected());
    fight.Look("four_pick");
    fight.Screen.Tap("finishSelectingHunters");
    fight.UntilShown("does not stop Claws");
    EXPECT_EQ(fight.Game.Logged<MorvaneSelectCombatOptionsAction>().back()->EngagedHunterIdx, 2);
    fight.Look("four_showdown");

    // This pick answers the Pistol, not Morvane's choice: the target that is logged has to be seat
    // 3.
    fight.Pick(3);
    fight.Screen.Tap("finishSelectingHunters");
    fight.UntilShown("plays Pistol");
    EXPECT_THAT(fight.Game.Logged<SelectCombatCardEffectTargetAction>().back()->TargetsIdx, ElementsAre(3));
    fight.Look("four_shot", 0.68);

    // One hunter has fallen and one has fled.
    fight.UntilAsked(0);
    EXPECT_THAT(fight.Places(), ElementsAre(2, 4));
    fight.Look("two_left");
    fight.Click("Fighters").Screen.Press(Qt::Key_Right);
    fight.Look("fighters", 1);
    // The two hunters who are left and Morvane make three.
    EXPECT_EQ(fight.Context().Dialogs.Carousel().cardCarousel()->Cards().size(), 3u);
}

TEST(Combat, APadAloneFightsAVampireToTheEnd)
{
    // Morvane's seat is played by the computer, so the prompts that the pad has to answer are
    // those of the three hunters.
    Fight fight({.Computer = {MorvaneSeat}});
    VirtualPad pad(fight.Screen);
    fight.Screen.Resize({1280, 960});
    fight.Begin({0, 2, 3}, "Aristocratic Vampire").UntilAsked(0);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    fight.Look("vampire");
    EXPECT_EQ(fight.Shown(MorvaneSeat).characterName(), "Aristocratic Vampire");
    // The effects are opened through the board and closed with B, so that the dialog does not take
    // the presses meant for the combat.
    fight.Board().ViewStatusEffects(MorvaneSeat);
    fight.UntilShown("Effects on Aristocratic Vampire");
    fight.Wait();
    pad.Press(SDL_CONTROLLER_BUTTON_B);
    fight.Wait();

    for (int presses = 0; fight.Board().shown(); ++presses)
    {
        // The bound turns a combat that no press can move on into a failure. It counts passes of
        // the loop, each with up to three steps to the right and one press of A.
        ASSERT_LT(presses, 300);
        // Stepping before each choice varies the card that is played. The steps stop as soon as
        // the hand is no longer choosing, so other prompts get the A alone.
        for (int step = 0; fight.Hand().choosing() && step < 3; ++step)
        {
            pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            fight.Wait(0.15);
        }
        pad.Press(SDL_CONTROLLER_BUTTON_A);
        fight.Wait(0.5);
    }
    // A single round already asks each of the three hunters for a card.
    EXPECT_GE(fight.Game.Logged<HunterSelectCombatCardAction>().size(), 3u);
    EXPECT_FALSE(fight.Combat().InCombat);
}

TEST(Combat, MorvaneEngagesByPadAndFliesOffAsABat)
{
    Fight fight;
    VirtualPad pad(fight.Screen);
    fight.Screen.Resize({2100, 900});
    fight.Begin({0, 1}).UntilAsked(0);
    fight.DealMorvane({"Escape as Bat"});
    // Four cards stand as already played, as if the combat had gone on for some rounds, before
    // Morvane chooses the bat.
    fight.Combat().MorvanePlayedCombatCards.assign(4, MorvaneCombatCardRef(fight.Game.Card("Claws").ID));
    fight.Play(0, "Dodge");
    fight.Play(1, "Dodge");
    fight.Play(MorvaneSeat, "Escape as Bat");

    fight.Until([&] { return fight.Board().selectingHunters(); });
    // Down moves from the first hunter to the second, the first A selects that hunter and the
    // second A confirms. That is why seat 1 must be the one engaged.
    for (const auto button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_A})
    {
        fight.Wait(0.2);
        pad.Press(button);
    }
    fight.UntilShown("does not stop");
    EXPECT_EQ(fight.Game.Logged<MorvaneSelectCombatOptionsAction>().back()->EngagedHunterIdx, 1);
    fight.Look("bat", 1.8);

    fight.UntilShown("Fly away as a bat");
    // The board has to be gone while the question is open, since the combat is not yet over for
    // the rules.
    EXPECT_FALSE(fight.Board().shown());
    fight.Wait().Click("No");
    EXPECT_FALSE(fight.Game.Logged<EscapeAsBatChoiceAction>().at(0)->Choice);
}

TEST(Combat, AViewMountedDuringTheBatsFlightLeavesTheMapUncovered)
{
    Fight fight;
    // The state is written before Open, so the view has to work out from it alone that the flight
    // has begun. InCombat is true here and still the board must stay hidden.
    CombatState& combat = fight.Combat();
    combat.InCombat = true;
    combat.PlayersInCombat = fight.Players({0});
    combat.EscapeAsBatResolvedCard = MorvaneCombatCardRef(fight.Game.Card("Escape as Bat").ID);
    fight.Open().Wait();
    EXPECT_FALSE(fight.Board().shown());
}

TEST(Combat, AViewMountedMidRoundShowsTheCardsAlreadyLaidAndCanJudgeThem)
{
    Fight fight;
    Player& engaged = *fight.Game.Hunter(0);
    CombatState& combat = fight.Combat();
    combat.InCombat = true;
    combat.PlayersInCombat = fight.Players({0, 1, MorvaneSeat});
    combat.EngagedHunter = &engaged;
    // Only seat 0 has chosen a card. The slot of seat 1 must therefore stay empty when the view
    // mounts.
    combat.HunterChosenCards[&engaged] = ItemCardRef(fight.Game.Card("Stake").ID);
    combat.MorvaneChosenCombatCard = MorvaneCombatCardRef(fight.Game.Card("Fangs").ID);
    fight.Open().Wait();
    EXPECT_FALSE(fight.Shown(0).slotEmpty());
    EXPECT_TRUE(fight.Shown(1).slotEmpty());

    // The task is kept while the test looks at the verdict and is awaited at the end, so that the
    // display finishes within the test and a failure in it is not lost.
    Task<> verdict = fight.View().Delegate().DisplayShowdownResult(engaged, false);
    fight.UntilShown("Stake does not stop Fangs");
    fight.Look("resumed");
    EXPECT_EQ(fight.Shown(MorvaneSeat).combatCard()->ShownState(), CardVisualState::Open);
    fight.Screen.Await(std::move(verdict));
}

TEST(Combat, ASharedDeviceChangesHandsBeforeAHandIsShownAndComesBack)
{
    Fight fight;
    // One person plays all four hunters and another plays Morvane, so the device has to change
    // hands within each round.
    fight.SeatPeople({0, 0, 0, 0, 1});
    fight.Begin({0}).UntilAsked(0);
    fight.DealMorvane({"Plotting"});
    fight.Play(0, "Escape");
    // Even after three seconds Morvane's hand must stay inactive behind the notice, or the
    // hunters' player could read it.
    fight.Wait(3);
    EXPECT_FALSE(fight.Hand().IsActive());
    EXPECT_TRUE(fight.Context().Dialogs.Ok().IsOpen());

    fight.Context().Dialogs.Ok().OkButton();
    fight.Play(MorvaneSeat, "Plotting");
    EXPECT_EQ(fight.Holder(), MorvaneSeat);
    fight.UntilShown("take any card");
    fight.Play(MorvaneSeat, "Claws");
    // The condition presses OK each time it is evaluated, because the notice for the way back
    // comes up at a moment that the test does not know. It ends when the board is hidden.
    fight.Until([&] {
        fight.Context().Dialogs.Ok().OkButton();
        return !fight.Board().shown();
    });
    EXPECT_EQ(fight.Holder(), 0);
}

TEST(CombatBoard, HuntersStandCentredAndCloseRanks)
{
    struct Case
    {
        // Places runs parallel to Hunters: the hunter at index 0 there stands at the first place
        // listed. PlacesAfter does the same for those who remain.
        Seats Hunters;
        std::vector<int> Places;
        Seats Leaving;
        std::vector<int> PlacesAfter;
    };
    Fight fight;
    fight.Open();
    // Neighbours stand two places apart around place 3, so an odd rank takes odd places and an
    // even one even places. Of three hunters the first stands in the middle, at 3, with the others
    // at 1 and 5. When the first leaves, these close up to 2 and 4. In the last row Morvane leaves
    // too, and the rank stays as it was.
    for (Case rank : std::vector<Case>{{{2}, {3}, {2}, {}},
                                       {{0, 1}, {2, 4}, {0}, {3}},
                                       {{0, 1, 2}, {3, 1, 5}, {0}, {2, 4}},
                                       {{0, 1, 2}, {3, 1, 5}, {2}, {4, 2}},
                                       {{0, 1, 2, 3}, {2, 4, 0, 6}, {0, 2}, {2, 4}},
                                       {{0, 1}, {2, 4}, {1, MorvaneSeat}, {2, 4}}})
    {
        rank.Hunters.push_back(MorvaneSeat);
        fight.Screen.Await(fight.Board().StartCombat(fight.Players(rank.Hunters), fight.Game.State()));
        EXPECT_EQ(fight.Places(), rank.Places);
        fight.Screen.Await(fight.Board().RemoveCharactersFromCombat(fight.Players(rank.Leaving)));
        EXPECT_EQ(fight.Places(), rank.PlacesAfter);
        // Each row starts from a board without a combat.
        fight.Screen.Await(fight.Board().EndCombat());
    }
}

TEST(CombatBoard, TakesNoAnswerBeforeItAsks)
{
    Fight fight;
    fight.Open();
    CombatBoardUI& board = fight.Board();
    const GameState& state = fight.Game.State();
    fight.Screen.Await(board.StartCombat(fight.Players({0, 1, 2, MorvaneSeat}), state));

    const ICard& knife = fight.Game.Card("Knife").GetCard(state);
    const ICard& stake = fight.Game.Card("Stake").GetCard(state);
    // With the Stake as the target, clicks on the focussed Knife must not count as an answer,
    // neither early nor after the hand has settled.
    board.SetTargetCard(*stake.BaseData());
    Task<int> card = board.ChooseCombatCard(state.PlayerAt(0), {&stake, &knife});
    fight.Wait(0.15).Screen.Click("playCombatCard");
    fight.Wait().Click("playCombatCard");
    EXPECT_FALSE(card.IsDone()) << "the knife comes first by name, and is not the target";
    fight.Play(0, "Stake");
    EXPECT_EQ(fight.Screen.Await(std::move(card)), stake.ID);

    Task<PlayerList> two = board.SelectHunters(2, 2, "Two");
    EXPECT_FALSE(fight.Formation().Hunters().front()->hunterButton()->interactable());
    // Two hunters are wanted and three are picked: seat 0, the oldest pick, drops out, and the
    // result keeps the order of the picks, 2 before 1.
    for (const int seat : {0, 2, 1})
        fight.Pick(seat);
    fight.Screen.Click("finishSelectingHunters");
    EXPECT_EQ(fight.Screen.Await(std::move(two)), fight.Players({2, 1}));

    // With a minimum of zero the choice can be finished at once, and gives an empty list.
    Task<PlayerList> none = board.SelectHunters(0, 1, "Any");
    fight.Wait().Screen.Click("finishSelectingHunters");
    EXPECT_THAT(fight.Screen.Await(std::move(none)), IsEmpty());
}

TEST(CombatBoard, AnimationsThatOverlapOrFailNeverHangTheCombat)
{
    Fight fight;
    fight.Open();
    CombatBoardUI& board = fight.Board();
    const Player& hunter = *fight.Game.Hunter(0);
    fight.Screen.Await(board.StartCombat(fight.Players({0, 1, MorvaneSeat}), fight.Game.State()));

    int impacts = 0;
    // The comma counts the call and then returns the delay as the task, so each impact is still
    // pending when the next animation starts.
    const auto slowImpact = [&] { return ++impacts, Delay(Seconds{2}); };
    // All five plays share this one source. It must stay open while they run and be completed by
    // the time they have all ended.
    const auto end = std::make_shared<CompletionSource<bool>>();
    std::vector<Task<>> plays;
    for (const char* emblem : {"punch", "revolver", "crucifix", "dodging", "run"})
        plays.push_back(board.PlayCombatCardAnimation(hunter, slowImpact, emblem, end));
    plays.push_back(board.EndHunterSelection(&hunter));
    plays.push_back(board.EndHunterSelection(&*fight.Game.Hunter(1)));
    fight.Wait();
    EXPECT_EQ(impacts, 5);
    EXPECT_FALSE(end->IsCompleted());
    // A play that hangs shows up here, as its task never finishes.
    for (Task<>& play : plays)
        fight.Screen.Await(std::move(play));
    EXPECT_TRUE(fight.Screen.Await(end->Wait()));

    Task<> broken = board.PlayCombatCardAnimation(hunter, FailToResolve, "punch", nullptr);
    EXPECT_THAT([&] { fight.Screen.Await(std::move(broken)); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("The card broke")));
    fight.Wait(0.1);
    // The failed animation must have taken its items off the layer, or they would stay over the
    // board.
    EXPECT_THAT(board.combatCardAnimationLayer()->childItems(), IsEmpty());
}

TEST(CombatBoard, ForgetsTheMarksOfTheLastCombat)
{
    Fight fight;
    fight.Open();
    // The flag is set before StartCombat, which is where the figure takes its marks from the
    // state.
    fight.Game.Hunter(3)->IsMesmerized = true;
    fight.Screen.Await(fight.Board().StartCombat(fight.Players({3, MorvaneSeat}), fight.Game.State()));
    const CharacterAnimationController& figure = *fight.Shown(3).figure();
    EXPECT_TRUE(figure.bitten() && figure.mesmerized());
    fight.Look("marks", 1);
    fight.Screen.Await(fight.Board().EndCombat());

    fight.Screen.Await(fight.Board().StartCombat(fight.Players({0, MorvaneSeat}), fight.Game.State()));
    // This has to be the very figure that carried the marks. On another one the check below would
    // pass without showing anything, hence the assertion.
    ASSERT_EQ(fight.Shown(0).figure(), &figure);
    EXPECT_FALSE(figure.bitten() || figure.mesmerized());
}
}
