/*
 * Tests how the player picks places, regions and connections on the map by mouse, touch, keys and
 * pad. A pick is started as a task that stays open while the map offers choices; the test then
 * acts on the screen and awaits the node or connection chosen. Between those steps it compares the
 * places that can be picked with those that are lit, and the prompt with the text asked for. The
 * later tests interrupt a pick by cancelling it, by looking at another character or by opening
 * dialogs.
 */
#include "game_screen/map/map_story.h"
#include "state/events/player_events.h"
#include "support/screen/virtual_pad.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace Crovask::Tests
{
namespace
{
// Hunter 0 starts in Paris, so the reach of a move is known, and the prompt's text is mirrored in
// a string that is empty while no prompt is open.
class MapPicking : public MapStory
{
protected:
    MapPicking()
    {
        game.Hunter(0).StartsAt("Paris");
        _listening += Gameplay::UIEvents::OpenInfoPromptRequestPreLocalised.Subscribe(
            [this](const std::string& text) { prompt = text; });
        _listening += Gameplay::UIEvents::CloseInfoPromptRequest.Subscribe([this] { prompt.clear(); });
    }

    /// The names of the places that can be picked, which must be just those that are lit.
    std::vector<std::string> Offered()
    {
        std::vector<std::string> names;
        for (const LocationData* place : game.Content().Map().Locations)
        {
            // Every call checks each place on the map, so a light without a choice, or a choice
            // without a light, fails whichever test asked. Names come in the map's own order.
            const bool pickable = map.Navigation().GetLocationSelectable(*place)->interactable();
            EXPECT_EQ(map.Highlights().GetHighlightableForLocation(*place)->isActive(), pickable) << place->Name;
            if (pickable)
                names.push_back(place->Name);
        }
        return names;
    }

    // The two places must be joined by a connection of this type, as the result is dereferenced
    // unchecked.
    const CVKConnection& Line(std::string_view from, std::string_view to, ConnectionType type) const
    {
        return *game.State().Pathfinding.FindConnection(*Node(from), *Node(to), type);
    }

    MapConnectionSelectable& SelectableOf(const CVKConnection& line) const
    {
        return *map.Navigation().GetMapConnectionSelectableForConnection(*line.Data);
    }

    // The task stays open until a place is picked or the pick is cancelled. The default source is
    // one that nobody cancels.
    Task<const CVKNode*> PickRoad(LocationSelecting::NodeSource source = {})
    {
        return selecting.GetPlayerMovementNodeByRoad(hunter, 1, source, "Go", game.State(), true, false, {}, true);
    }

    Task<const CVKNode*> PickCity(std::optional<Locations> places, LocationSelecting::NodeSource source = {})
    {
        return selecting.PlayerSelectCity(hunter, source, true, "Where", std::move(places), TokenType::Fog);
    }

    LocationSelecting& selecting = map.Selecting();
    Player& hunter = *game.Hunter(0);
    std::string prompt;

private:
    // Declared after the prompt, so the subscriptions end before the string they write to is
    // destroyed.
    Subscriptions _listening;
};

TEST_F(MapPicking, AMoveOffersWhatIsInReachAndTakesMouseTouchOrPad)
{
    // Another hunter in Tours takes that city out of the road move: the click on it must leave the
    // pick open. The railway move below still offers it.
    game.Hunter(1).StartsAt("Tours");
    auto byMouse = PickRoad();
    Screenshot("move");
    EXPECT_THAT(Offered(), UnorderedElementsAre("Caen", "Antwerp", "Metz", "Dijon"));
    EXPECT_EQ(prompt, "Go");
    screen.Click("Tours");
    screen.Step(3);
    EXPECT_FALSE(byMouse.IsDone());
    screen.Click("Metz");
    EXPECT_EQ(screen.Await(std::move(byMouse)), Node("Metz"));
    EXPECT_THAT(Offered(), IsEmpty());
    EXPECT_EQ(prompt, "");

    auto byTouch = selecting.GetPlayerMovementNodeByRail(hunter, 1, 0, {}, "Ride", game.State(), false);
    Settle();
    EXPECT_THAT(Offered(), UnorderedElementsAre("Antwerp", "Metz", "Dijon", "Tours"));
    screen.Tap("Dijon");
    EXPECT_EQ(screen.Await(std::move(byTouch)), Node("Dijon"));

    game.Hunter(0).StartsAt("Celtic Sea");
    VirtualPad pad(screen);
    auto byPad = selecting.GetPlayerMovementNodeByOcean(hunter, 1, {}, "Sail", game.State(), false,
                                                        NodeList{Node("Dublin"), Node("Bay of Biscay")}, false);
    Settle();
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Screenshot("sea");
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(screen.Await(std::move(byPad)), Node("Bay of Biscay"));
}

// The pick has two stages, a region and then a city in it, and stepping back by key or button
// returns to the regions without ending the task.
TEST_F(MapPicking, AStartingCityIsPickedByRegionAndCancelStepsBack)
{
    game.Hunter(0).StartsAt("Kiev");
    game.Morvane()->Select(false, false);
    auto pick = selecting.GetPlayerStartingCity("Start", *game.Morvane(), game.State());
    Settle();
    screen.Hover("France");
    Screenshot("regions");
    screen.Click("France");
    screen.Press(Qt::Key_Escape);
    EXPECT_EQ(selecting.CurrentState(), LocationSelectState::Region);
    EXPECT_THAT(Offered(), IsEmpty());

    Settle();
    screen.Tap("Marches");
    Screenshot("region_cities");
    // The order is checked too. Kiev, where Hunter 0 stands, is not among the cities offered.
    EXPECT_THAT(Offered(), ElementsAre("Danzig", "Posen", "Warsaw", "Vilna", "Cracow", "Lemberg", "Jassy", "Odessa"));
    screen.Click("backToRegions");
    Settle();

    VirtualPad pad(screen);
    // The first press takes the focused region, the second the focused city within it.
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(screen.Await(std::move(pick)), Node("London"));
}

TEST_F(MapPicking, TheDevelopersOptionRestartsAStartingPickWithTheCastleOnOffer)
{
    hunter.Select(false, false);
    auto pick = selecting.GetPlayerStartingCity("Start", hunter, game.State());
    // Has to click the region on each call; the second call works only because changing the option
    // sent the open pick back to its first stage.
    const auto offersCastle = [&] {
        Settle();
        screen.Click("Marches");
        return std::ranges::count(Offered(), "Castle Morvane") > 0;
    };
    EXPECT_FALSE(offersCastle());
    game.State().Config.DebugConfig.PlayerDebug.SetFlag(PlayerDebugging::Options::CharactersStartInAnyCity, true);
    EXPECT_TRUE(offersCastle());
    EXPECT_FALSE(pick.IsDone());
}

// Moving right shifts the focus from Paris to Metz. Offering the same places again must not send
// it back, or the key would pick Paris; the list also shows that one press picks once.
TEST_F(MapPicking, AnOfferThatIsRepeatedEveryFrameCanStillBeSteeredAndPressed)
{
    const Locations offered{&Place("Paris"), &Place("Metz")};
    Locations picked;
    const Subscription listening =
        MapLocationSelectable::OnSelected.Subscribe([&](const LocationData& place) { picked.push_back(&place); });
    map.Navigation().ActivateNodeSelection(offered);
    Settle();
    screen.Press(Qt::Key_Right);
    map.Navigation().ActivateNodeSelection(offered);
    screen.Press(Qt::Key_Return);
    screen.Step(2);
    EXPECT_THAT(picked, ElementsAre(&Place("Metz")));
}

// Pins the limit: 50 places of land are offered on the map directly, 51 go by region, and the same
// 51 with one sea added are offered directly again.
TEST_F(MapPicking, OnlyALongListOfLandIsAskedForByRegion)
{
    const Locations& all = game.Content().Map().Locations;
    const auto stateFor = [&](int cities, bool withSea) {
        Locations places(all.begin(), all.begin() + cities);
        if (withSea)
            places.push_back(&Place("Black Sea"));
        PickCity(places).Forget();
        return selecting.CurrentState();
    };
    EXPECT_EQ(stateFor(50, false), LocationSelectState::Node);
    EXPECT_EQ(stateFor(51, false), LocationSelectState::Region);
    EXPECT_EQ(stateFor(51, true), LocationSelectState::Node);

    // Cancelling here withdraws nothing: the 51 places and the Black Sea remain on offer.
    selecting.OnCancelPressed();
    EXPECT_EQ(Offered().size(), 52U);
}

// Road and railway join the same two cities, so each must be picked by its own line and come back
// as its own connection.
TEST_F(MapPicking, ARoadAndTheRailwayBesideItAreToldApart)
{
    const CVKConnection& road = Line("Paris", "Metz", ConnectionType::Road);
    const CVKConnection& rail = Line("Paris", "Metz", ConnectionType::RailWhite);
    const auto pick = [&](Connections excludedRoads) {
        auto task = selecting.PlayerSelectConnection(hunter, {}, "Block", std::move(excludedRoads), {});
        Settle();
        return task;
    };

    auto byMouse = pick({});
    screen.Hover(SelectableOf(road));
    Screenshot("connections");
    screen.Click(SelectableOf(road));
    EXPECT_EQ(screen.Await(std::move(byMouse)), &road);

    // With the road excluded only the railway between the cities can answer, and the tap must find
    // it.
    auto byTouch = pick({road.Data});
    EXPECT_FALSE(SelectableOf(road).interactable());
    screen.Tap(SelectableOf(rail));
    EXPECT_EQ(screen.Await(std::move(byTouch)), &rail);

    VirtualPad pad(screen);
    auto byPad = pick({});
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(screen.Await(std::move(byPad)), &Line("London", "Bristol", ConnectionType::Road));
}

TEST_F(MapPicking, ACancelledPickStaysDeadAndLeavesTheNextOneAlone)
{
    LocationSelecting::NodeSource source;
    auto cancelled = PickCity(Locations{&Place("Rome")}, source);
    // The pick was given a copy of the source, yet cancelling this one reaches it. Selecting the
    // hunter afterwards must not revive the offer.
    source.Cancel();
    EXPECT_THROW(screen.Await(std::move(cancelled)), TaskCancelled);
    hunter.Select(false, false);
    EXPECT_THAT(Offered(), IsEmpty());
    EXPECT_EQ(prompt, "");
    EXPECT_FALSE(screen.Find("ghostToken").isVisible());

    // Its end comes only after the next pick has begun.
    source = {};
    PickCity(Locations{&Place("Rome")}, source).Forget();
    source.Cancel();
    auto next = PickRoad();
    // Gives the cancelled pick time to finish its ending. All five neighbours of Paris must still
    // be offered, Tours included, as no other hunter stands there.
    screen.Step(2);
    EXPECT_EQ(Offered().size(), 5U);
    selecting.OnCancelPressed();
    EXPECT_THAT(Offered(), IsEmpty());
}

TEST_F(MapPicking, ALookAtAnotherCharacterPutsThePickAside)
{
    auto pick = PickRoad();
    Gameplay::UIEvents::OnBeginViewPlayer(*game.Hunter(1));
    EXPECT_THAT(Offered(), IsEmpty());
    EXPECT_EQ(prompt, "");

    // The move to Caen happens while the pick is set aside. On return the offer is worked out
    // afresh: Caen has dropped out and the prompt is back.
    game.Hunter(1).StartsAt("Caen");
    hunter.Select(false, false);
    EXPECT_THAT(Offered(), UnorderedElementsAre("Antwerp", "Metz", "Dijon", "Tours"));
    EXPECT_EQ(prompt, "Go");
}

TEST_F(MapPicking, TheMapIsDeafUntilTheLastBlockingDialogCloses)
{
    int cancels = 0;
    const Subscription counting = map.CancelPressed.Subscribe([&] { ++cancels; });
    auto pick = PickRoad();
    Settle();
    QQuickItem first;
    QQuickItem second;
    // The second dialog reports its opening twice but its closing once. Dialogs must be told apart
    // by item, since a plain count of openings would leave the map deaf for good.
    for (QQuickItem* dialog : {&first, &second, &second})
        Gameplay::UIEvents::OnDialogOpened(true, dialog);
    Gameplay::UIEvents::OnDialogClosed(true, &second);
    screen.Click("Metz");
    screen.Step(3);
    EXPECT_FALSE(pick.IsDone());

    Gameplay::UIEvents::OnDialogClosed(true, &first);
    // Escape reaches the map again and is counted once, and the pick is still open for the click
    // that follows.
    screen.Press(Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    screen.Click("Metz");
    EXPECT_EQ(screen.Await(std::move(pick)), Node("Metz"));
}
}
}
