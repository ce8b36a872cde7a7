/*
 * Checks the mounted map from the outside: what is drawn, what the camera frames, which labels
 * open, what is heard and what the computer says. The tests drive it through clicks, hovers, UI
 * events and changes of game state, let it settle, then read geometry on the stage, grabbed
 * pictures or the properties of its controllers. One fixture holds the map's camera, labels and
 * preferences for nearly all of them; the camera controller is also tried alone on a bare board.
 * Measurements count only at rest, so a test settles the screen, or takes a screenshot, which
 * settles it too, before it compares positions.
 */
#include "ai/chat/ai_events.h"
#include "controller/morvane_markers.h"
#include "game_screen/map/ambience/map_audio.h"
#include "game_screen/map/art/atlas.h"
#include "game_screen/map/art/map_picture.h"
#include "game_screen/map/camera/camera_control_widget.h"
#include "game_screen/map/camera/map_virtual_camera_controller.h"
#include "game_screen/map/labels/map_node_labels.h"
#include "game_screen/map/map_story.h"
#include "game_screen/map/widgets/ai_chat_dialog.h"
#include "state/events/player_events.h"

#include <QQuickWindow>
#include <QThread>

namespace Crovask::Tests
{
namespace
{
// The base constructor mounts the map and runs a step before the fields here are initialised, so
// their searches of the screen find a finished map. None of the pointers and references is owned;
// they point into the screen and the map that the base holds.
class MapBoard : public MapStory
{
protected:
    // With the computer in Morvane's seat, his moves must stay hidden and his chat lines are
    // spoken, while the hunters remain human.
    MapBoard() : MapStory({.Computer = {MorvaneSeat}}) {}

    // The name must match a label exactly, since the result of the search is dereferenced without
    // a test for the end.
    MapNodeUIElement& LabelOf(const QString& name) const
    {
        return **std::ranges::find(labels, name, &MapNodeUIElement::locationName);
    }

    // The centre of the place's selectable in stage coordinates, the same space as the camera's
    // clear area, so the two can be compared directly.
    QPointF OnStage(const LocationData& place) const
    {
        return Engine::StageRect(*map.Navigation().GetLocationSelectable(place)).center();
    }

    App::IPlayerPrefs& prefs = screen.Services().Get<App::IPlayerPrefs>();
    // Must stay declared above the camera, whose initialiser asks it for its lens.
    MapVirtualCameraController& director = screen.Find<MapVirtualCameraController>();
    Engine::PanZoomCamera& camera = *director.camera();
    // Gathered once from the map of the fixture; labels of a map shown later in a test are not in
    // this list.
    std::vector<MapNodeUIElement*> labels = Engine::FindAllBelow<MapNodeUIElement>(&map);
};

/// The sheet is painted in bands on several threads, each band drawing all of the sheet but keeping to its own rows: a
/// machine with more processors paints the same sheet as one with fewer, and the sheet painted whole within a level.
TEST_F(MapBoard, TheSheetPaintedInBandsIsTheSameByAnyNumberOfThreads)
{
    // Holding the shared pointer keeps the atlas alive for the drawing function below, which
    // captures it by reference.
    const std::shared_ptr<const Atlas> atlas = screen.Find<BoardSheet>().Printed();
    ASSERT_NE(atlas, nullptr);
    const QRectF sheet = atlas->Shapes().Sheet;
    const Gameplay::Drawing drawing = [&](QPainter& painter) { atlas->Draw(painter); };
    // Uneven sizes, so that the bands' rows are uneven too.
    for (const double scale : {0.31, 0.47})
    {
        const QSize pixels = (sheet.size() * scale).toSize();
        // The picture made by one thread is the yardstick: two and five threads must match it in
        // every pixel, with no tolerance.
        const QImage byOne = Gameplay::RasteriseInBands(sheet, pixels, QImage::Format_RGB32, drawing, 1);
        for (const int threads : {2, 5})
            EXPECT_EQ(Gameplay::RasteriseInBands(sheet, pixels, QImage::Format_RGB32, drawing, threads), byOne)
                << pixels.width() << "x" << pixels.height() << " by " << threads << " threads";

        // The sheet painted in one go may differ from the bands by one level in a colour channel.
        // The shift happens before the mask, so a pixel 0xff336699 gives 0x33 at 16, 0x66 at 8 and
        // 0x99 at 0; the largest gap over all pixels and channels is kept.
        const QImage whole = Gameplay::Rasterise(sheet, pixels, QImage::Format_RGB32, drawing);
        int mostApart = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                for (const int shift : {16, 8, 0})
                    mostApart = std::max(mostApart, std::abs(int(whole.pixel(x, y) >> shift & 0xff) -
                                                             int(byOne.pixel(x, y) >> shift & 0xff)));
        EXPECT_LE(mostApart, 1) << pixels.width() << "x" << pixels.height();
    }
}

// Measures the whole board with the HUD over it at four window shapes, from 4:3 to ultrawide,
// because both the fit of the board and the size of the names depend on the window.
TEST_F(MapBoard, TheFarViewShowsEveryPlaceAndNoNameHidesAnother)
{
    game.InProgress();
    screen.Show("GameHud { anchors.fill: parent; cardCarouselDialog: CardCarouselDialog {} }");
    std::vector<QQuickItem*> heads;
    for (QQuickItem* item : Engine::FindAllBelow<QQuickItem>(&map))
    {
        if (item->objectName() == "head")
            heads.push_back(item);
    }
    // Without this count, a renamed head would leave the list empty and the check against the
    // pieces below would pass without testing anything.
    ASSERT_EQ(heads.size(), SeatCount);
    for (const QSize window : {QSize(1280, 720), QSize(1920, 1080), QSize(2048, 1536), QSize(2560, 1080)})
    {
        screen.Resize(window);
        // Besides writing the picture, this lets the camera come to rest at the new size; the
        // rectangles read next would otherwise belong to a moving board.
        Screenshot(QString("far_%1x%2").arg(window.width()).arg(window.height()));
        for (const MapNodeUIElement* label : labels)
        {
            EXPECT_TRUE(director.clearArea().contains(OnStage(label->Location()))) << label->Location().Name;
            for (const MapNodeUIElement* other : labels)
            {
                // A nameplate always meets itself, so that pair is let through. The other pairs
                // are met twice, once from each side.
                EXPECT_TRUE(other == label ||
                            !Engine::StageRect(*label->nameplate()).intersects(Engine::StageRect(*other->nameplate())))
                    << label->Location().Name << " and " << other->Location().Name;
            }
            // Pieces stand over the board; a neighbour's piece must not hide a name either.
            for (const QQuickItem* head : heads)
            {
                // A head that is not visible covers nothing and is passed over, wherever its
                // rectangle lies.
                EXPECT_FALSE(head->isVisible() &&
                             Engine::StageRect(*label->nameplate()).intersects(Engine::StageRect(*head)))
                    << label->Location().Name << " under " << head->parentItem()->objectName().toStdString();
            }
        }
    }
}

// The button is a toggle: each round opens the key and must close it again, or the click at the
// next window size would fold it away instead of opening it.
TEST_F(MapBoard, TheKeyReadsAtTheSizeOfTheHudAndFoldsAway)
{
    game.InProgress();
    screen.Show("GameHud { anchors.fill: parent; cardCarouselDialog: CardCarouselDialog {} }");
    for (const QSize window : {QSize(1280, 720), QSize(2560, 1080)})
    {
        screen.Resize(window);
        screen.Click("legendButton");
        Screenshot(QString("legend_%1x%2").arg(window.width()).arg(window.height()));
        ASSERT_TRUE(screen.Shows("Sea lane"));
        // The badge that opens on a city under the pointer is explained too: a newcomer took its number for a count.
        EXPECT_TRUE(screen.Shows("City's number"));
        EXPECT_THAT(screen.ClippedTexts(), testing::IsEmpty());
        const auto entries = Engine::FindAllBelow<QQuickItem>(&screen.Find("mapLegend"));
        const auto caption = std::ranges::find(entries, QString("caption3"), &QObject::objectName);
        ASSERT_NE(caption, entries.end());
        // The caption's rectangle is mapped to the scene first, so any scaling of the key counts:
        // a caption 20 high drawn at half size measures 10 and fails.
        EXPECT_GE((*caption)->mapRectToScene((*caption)->boundingRect()).height(), 12)
            << "pixels high, at " << window.width() << "x" << window.height();
        screen.Click("legendButton");
        EXPECT_FALSE(screen.Shows("Sea lane"));
    }
}

// Compares the strips between neighbouring seals with the camera in the east and in the west. The
// board beneath has moved between the shots, so any part of it showing through would make the
// strips differ.
TEST_F(MapBoard, NothingOnTheBoardShowsBetweenTheSeals)
{
    game.InProgress();
    screen.Show("GameHud { anchors.fill: parent; cardCarouselDialog: CardCarouselDialog {} }");
    for (const QSize window : {QSize(1280, 720), QSize(1920, 1080)})
    {
        screen.Resize(window);
        // A close pick in the west slides the western edge of the sheet, with its compass rose, in under the seals;
        // one far to the east takes them away again.
        const auto shown = [&](const char* place) {
            // Offering a single place draws the camera to it, and the screenshot waits for the
            // movement to end before the picture is grabbed.
            map.Navigation().ActivateNodeSelection({&Place(place)});
            Screenshot(QString("seals_%1_%2x%3").arg(place).arg(window.width()).arg(window.height()));
            return screen.Grab();
        };
        const QImage east = shown("Vilna");
        for (const char* west : {"Tours", "Paris"})
        {
            const QImage shot = shown(west);
            // Starts at 1 because each round looks at the gap above its seal, between it and the
            // one before.
            for (int seat = 1; seat < SeatCount; ++seat)
            {
                const QRectF above = screen.Find(QString("seal%1").arg(seat - 1)).mapRectToScene({0, 0, 64, 64});
                const QRectF below = screen.Find(QString("seal%1").arg(seat)).mapRectToScene({0, 0, 64, 64});
                // Runs from one pixel below the upper seal to the top of the lower one. With
                // unscaled seals at y 100 and 180, the upper ends at 164 and the gap covers 165 to
                // 180. Rounding outwards gives whole pixels to copy.
                const QRect gap = QRectF(QPointF(above.left(), above.bottom() + 1), below.topRight()).toAlignedRect();
                EXPECT_EQ(shot.copy(gap), east.copy(gap)) << west << ", between seals " << seat - 1 << " and " << seat;
            }
        }
    }
}

// Crowds several places at once: every hunter at Tours, every location marker at Stuttgart, two
// fog tokens at Metz, and a roadblock on the road from Paris to Caen.
TEST_F(MapBoard, PiecesTokensAndMarkersThatShareAPlaceAllShow)
{
    game.Morvane().StartsAt("Rome");
    game.PlaceToken(TokenType::Fog, "Metz")
        .PlaceToken(TokenType::Fog, "Metz")
        .PlaceToken(TokenType::Storm, "The Channel");
    game.PlaceToken(TokenType::Consecrated, "Lyon", 0).PlaceToken(TokenType::HeavenlyHost, "Antwerp", 0);
    // The nodes are captured by what the game calls them and looked up again in the state handed
    // to the function, so the blocker is placed between that state's own nodes.
    game.Arrange([paris = game.Node("Paris"), caen = game.Node("Caen")](GameState& state) {
        state.BlockingManager.PlaceConnectionBlocker(TokenTemplate(TokenType::Roadblock), state.RequireNode(paris),
                                                     state.RequireNode(caen), ConnectionType::Road,
                                                     state.MorvanePlayer());
    });
    std::vector<QQuickItem*> heads;
    for (int seat = 0; seat < HunterCount; ++seat)
    {
        // Each hunter passes its own index and the full count, which lets pieces sharing the city
        // stand apart instead of on one spot.
        game.Hunter(seat).StartsAt("Tours")->UpdatePositionAndScaleForIndexAtLocaton(seat, HunterCount);
        // Placing a marker is a task; it is awaited so that visibility is read only after the
        // marker is down.
        screen.Await(game.Controller().Markers().PlaceMorvaneLocationMarker(seat, *Node("Stuttgart")));
        EXPECT_TRUE(screen.Find(QString("marker%1").arg(seat)).isVisible());
        heads.push_back(screen.Find(QString("piece%1").arg(seat)).findChild<QQuickItem*>("head"));
    }
    screen.Click("cameraButton");
    director.target()->TargetLocation(Place("Paris"));
    Screenshot("pieces");

    for (const QQuickItem* head : heads)
    {
        // Heads may overlap, but no head may cover another's centre. Two level heads 40 wide and
        // 25 apart pass, as the second's centre lies at 45; at 15 apart it lies at 35 and the test
        // fails.
        for (const QQuickItem* other : heads)
            EXPECT_TRUE(head == other || !Engine::StageRect(*head).contains(Engine::StageRect(*other).center()));
    }
    for (const char* token : {"fogToken", "stormToken", "consecratedToken", "heavenlyHostToken", "roadblockToken"})
        EXPECT_TRUE(screen.Find(token).isVisible()) << token;
    // Takes the blocker out of the state alone. The step lets the board follow, and the search
    // must then throw, since no item of that name is left.
    game.Arrange([](GameState& state) { state.BlockingManager.Remove(state.BlockingManager.ConnectionBlockers()[0]); });
    screen.Step();
    EXPECT_ANY_THROW(screen.Find("roadblockToken"));

    // Each phase must change the picture left by the one before it, and the first must differ from
    // the look the board already had. The screenshot settles the fade, so the second grab shows
    // the finished phase.
    for (const TimePhase phase : {TimePhase::Dawn, TimePhase::Dusk, TimePhase::Night, TimePhase::Morvane})
    {
        const QImage before = screen.Grab();
        Turn::OnPhaseChanged.Raise(phase).Forget();
        Screenshot(Engine::ToQString(EnumName(phase)).toLower());
        EXPECT_NE(screen.Grab(), before);
    }
}

// Runs the same journey twice, first for the hidden Morvane and then for a hunter. The second run
// shows that the highlight, the camera and the sounds do respond, so their silence in the first
// means something.
TEST_F(MapBoard, AHiddenMorvaneGivesNothingAway)
{
    const auto& ambience = screen.Find<AmbientAudioController>();
    const auto& travel = screen.Find<CharacterAudioController>();
    // Selects and refocuses the player, walks the sea route to Odessa and settles, touching every
    // channel through which a position could leak: camera, ambience and travel sound.
    const auto lookAndWalk = [&](Player& player) {
        player.Select(false, false);
        PlayerEvents::RefocusPlayer(player);
        screen.Await(player.PathFinder.MoveToNode(Node("Odessa"), ConnectionType::Sea));
        Settle();
    };
    screen.Click("cameraButton");
    Settle();
    // Read after the camera has come to rest, so that the exact comparison below fails on any
    // movement caused by Morvane.
    const QPointF centre = camera.centre();

    lookAndWalk(*game.Morvane().StartsAt("Black Sea"));
    const LocationCard& card = game.State().LocationTrail.front()->GetLocationCard();
    // The two hovers of this card differ only in the last argument: true here leaves the place
    // dark, false further down lights it.
    Gameplay::UIEvents::OnIndirectlyHoverLocation(card, true, true);
    EXPECT_FALSE(screen.Find("piece4").isVisible());
    EXPECT_FALSE(map.Highlights().GetHighlightableForLocation(Place("Black Sea"))->isActive());
    EXPECT_EQ(camera.centre(), centre);
    EXPECT_EQ(ambience.currentPlayingLocationAmbientSoundGroup(), "");
    EXPECT_EQ(travel.lastSoundGroup(), "");

    lookAndWalk(*game.Hunter(0).StartsAt("Black Sea"));
    Gameplay::UIEvents::OnIndirectlyHoverLocation(card, true, false);
    EXPECT_TRUE(map.Highlights().GetHighlightableForLocation(Place("Black Sea"))->isActive());
    EXPECT_TRUE(director.clearArea().contains(OnStage(Place("Odessa"))));
    EXPECT_EQ(ambience.currentPlayingLocationAmbientSoundGroup(), "ambient_sea");
    EXPECT_EQ(travel.lastSoundGroup(), "move_sea");
}

// Opening a dialog must put out the highlight although no event has ended the hover. The bare item
// merely stands for the dialog that opened.
TEST_F(MapBoard, AHoveredCardsPlaceGoesDarkBehindADialog)
{
    game.InProgress();
    const MapHighlightable& cork = *map.Highlights().GetHighlightableForLocation(Place("Cork"));
    Gameplay::UIEvents::OnIndirectlyHoverLocation(game.State().LocationTrail[0]->GetLocationCard(), true, false);
    EXPECT_TRUE(cork.isActive());

    QQuickItem handOver;
    Gameplay::UIEvents::OnDialogOpened(true, &handOver);
    EXPECT_FALSE(cork.isActive());
}

TEST_F(MapBoard, TheCameraFramesWhatIsOfferedAndObeysItsButton)
{
    // Places far apart, so the camera has to fit a wide spread instead of centring on one spot.
    const Locations offered{&Place("Seville"), &Place("Vilna"), &Place("Ionian Sea"), &Place("Baltic Sea")};
    map.Navigation().ActivateNodeSelection(offered);
    Settle();
    // The prompt takes its height off the bottom of the clear area: with an area ending at 700 and
    // a prompt 60 high, the centres must lie above 640.
    for (const LocationData* place : offered)
        EXPECT_TRUE(director.clearArea().adjusted(0, 0, 0, -director.promptHeight()).contains(OnStage(*place)));

    // Two neighbouring cities fit easily, and the zoom must then stop exactly at its near limit.
    map.Navigation().ActivateNodeSelection({&Place("Paris"), &Place("Metz")});
    Settle();
    EXPECT_EQ(camera.zoom(), director.nearZoom());
    map.Navigation().DeactivateAll();
    // A storm calls for the whole board and zooms out, fog does not; ending either placement must
    // leave the camera closer in again.
    for (const TokenType token : {TokenType::Storm, TokenType::Fog})
    {
        Gameplay::UIEvents::OnStartTokenPlacement(token);
        EXPECT_EQ(director.IsZoomedOut(), token == TokenType::Storm);
        Gameplay::UIEvents::OnEndTokenPlacement(token);
        EXPECT_FALSE(director.IsZoomedOut());
    }

    // The presses end at the far zoom, which belongs to Max, and the mode is stored in the
    // preferences as its number.
    screen.Click("cameraButton");
    screen.Click("Near");
    Settle();
    EXPECT_EQ(camera.zoom(), director.farZoom());
    EXPECT_EQ(prefs.GetInt("camerazoom"), static_cast<int>(CameraDistanceMode::Max));

    // The next game starts in that mode only for a player who has asked for it to be remembered.
    for (const bool remembers : {false, true})
    {
        // The stored zoom still says Max from the presses above, so the round with false shows
        // that the value is ignored, not that it is absent.
        prefs.SetBool("CameraSetting", remembers);
        const auto& next = screen.Show<MapView>("MapView { anchors.fill: parent }");
        screen.Step();
        EXPECT_EQ(next.findChild<CameraControlWidget*>()->cameraDistanceMode(),
                  static_cast<int>(remembers ? CameraDistanceMode::Max : CameraDistanceMode::Auto));
    }
}

// A name grows as the board recedes, and stands on its own side of the sign: framing the points alone left the names of
// the seas at the foot of the map under the prompt.
TEST_F(MapBoard, TheCameraKeepsTheSignsAndNamesOfWhatIsOfferedInTheClear)
{
    // Lists the named place first, then the far end of each connection that touches it, whichever
    // end it is stored under. New entries go behind, so the front stays the named place; a
    // neighbour joined by two connections appears twice, which only repeats a check.
    const auto withNeighbours = [&](std::string_view name) {
        Locations places{&Place(name)};
        for (const ConnectionData& line : game.Content().Map().Connections)
        {
            if (line.LocationA == places.front())
                places.push_back(line.LocationB);
            else if (line.LocationB == places.front())
                places.push_back(line.LocationA);
        }
        return places;
    };
    for (const QSize window : {QSize(1280, 720), QSize(2560, 1080)})
    {
        screen.Resize(window);
        // Each group joins a place to all its neighbours, the kind of offer in which signs and
        // names reach out in different directions.
        for (const std::string_view around : {"Bay of Biscay", "Odessa", "Adriatic Sea", "Castle Morvane"})
        {
            const Locations offered = withNeighbours(around);
            map.Navigation().ActivateNodeSelection(offered);
            Settle();
            // A name may end on the edge itself.
            const QRectF clear = director.clearArea().adjusted(-0.01, -0.01, 0.01, 0.01 - director.promptHeight());
            for (const LocationData* place : offered)
            {
                // The sign and its nameplate are joined into one rectangle, and the whole of it
                // has to be clear, not just the centre.
                const QRectF sign = Engine::StageRect(*map.Navigation().GetLocationSelectable(*place));
                EXPECT_TRUE(
                    clear.contains(sign | Engine::StageRect(*LabelOf(QString::fromStdString(place->Name)).nameplate())))
                    << place->Name << " around " << around << " at " << window.width() << "x" << window.height();
            }
            map.Navigation().DeactivateAll();
        }
    }
}

// Uses a bare camera and board without a game, so that the distances covered can be worked out
// exactly.
TEST(MapCameraController, ClosesOnItsTargetByEitherMethod)
{
    Screen screen;
    auto& camera = screen.Show<Engine::PanZoomCamera>(R"(PanZoomCamera {
        id: lens; anchors.fill: parent; board: sheet
        Item { id: sheet; width: 20000; height: 20000; MapCameraTarget { id: aim; x: 9000; y: 9000 } }
        MapCameraController { objectName: "controller"; camera: lens; target: aim }
    })");
    auto& target = screen.Find<MapCameraTarget>();
    // The aim moves from 9000 to 10000. One frame of a thirtieth of a second closes a fifth of
    // that distance, which puts the centre at 9200.
    target.TargetPosition({10000, 9000});
    screen.StepBy(Seconds(1.0 / 30));
    EXPECT_NEAR(camera.centre().x(), 9200, 1);

    // The other method starts from 9200 with 800 to go. Half a second covers half of it, to 9600,
    // and after 1.1 seconds the zoom has reached exactly twice the far one.
    screen.Find("controller").setProperty("useContinuousInterpMethod", false);
    const double farZoom = camera.zoom();
    MapCameraEvents::RequestCameraDistanceModeChange(CameraDistanceMode::Min);
    screen.Advance(0.5);
    EXPECT_NEAR(camera.centre().x(), 9600, 15);
    screen.Advance(0.6);
    EXPECT_DOUBLE_EQ(camera.zoom(), farZoom * 2);
}

// Counts rendered frames while nothing changes, then after a small pan. The pan proves that the
// counter works, since a dead one would also report zero.
TEST_F(MapBoard, ARestingBoardIsNotRepainted)
{
    Settle();
    screen.Find<BoardSheet>().Sharpen();
    screen.Stage().Window().show();
    int changes = 0;
    // Context object of the connection. Declared after the counter, it is destroyed first and cuts
    // the connection before the counter goes out of scope.
    const QObject listener;
    QObject::connect(&screen.Stage().Window(), &QQuickWindow::afterRendering, &listener, [&] { ++changes; });
    const auto letItPaint = [&] {
        // The pauses are in real time, giving the window a chance to render between steps. The
        // count is handed back and reset, so each call reports only its own frames.
        for (int frame = 0; frame < 8; ++frame, QThread::msleep(10))
            screen.Step();
        return std::exchange(changes, 0);
    };
    // Throws away the frames caused by showing the window; only the second call measures rest.
    letItPaint();
    EXPECT_EQ(letItPaint(), 0);
    camera.PanBy({0, 20});
    EXPECT_GT(letItPaint(), 0);
}

TEST_F(MapBoard, LabelsOpenAndCloseAsTheSettingsSay)
{
    const MapNodeUIElement& paris = LabelOf("Paris");
    // Moves the pointer to a place and leaves it there for the given time, which also lets the
    // label just left run its closing delay.
    const auto rest = [&](const char* place, double seconds) {
        screen.Hover(place);
        screen.Advance(seconds);
    };
    // A touch of 0.1 seconds does not open Paris, while 0.3 does. Once left, it is still open
    // after 0.6 seconds and closed after 0.9, so a short absence does not make labels flicker.
    rest("Paris", 0.1);
    rest("Rome", 0.3);
    EXPECT_FALSE(paris.nameOpen());
    rest("Paris", 0.3);
    rest("Rome", 0.6);
    EXPECT_TRUE(paris.nameOpen() && paris.numberOpen());
    screen.Advance(0.3);
    EXPECT_FALSE(paris.nameOpen() || paris.numberOpen());
    EXPECT_TRUE(LabelOf("North Sea").nameOpen());

    prefs.SetInt("CityNames", MapNodeUIElement::ALWAYS_ON);
    prefs.SetInt("CityNumbers", 7);
    prefs.SetInt("SeaNames", MapNodeUIElement::ALWAYS_OFF);
    // The three preferences are written first and announced together; the labels are checked only
    // after this event.
    Gameplay::UIEvents::OnNodeUISettingsUpdated();
    rest("Paris", 0.3);
    EXPECT_FALSE(paris.numberOpen());
    // A full second on the sea does not open its name, and Paris keeps its own open although the
    // pointer has left it.
    rest("North Sea", 1);
    EXPECT_TRUE(paris.nameOpen());
    EXPECT_FALSE(LabelOf("North Sea").nameOpen());
    EXPECT_TRUE(paris.nameplate()->isVisible());
    Screenshot("nameplates");

    prefs.SetInt("CityNames", MapNodeUIElement::ALWAYS_OFF);
    Gameplay::UIEvents::OnNodeUISettingsUpdated();
    rest("Paris", 0.3);
    EXPECT_FALSE(paris.nameplate()->isVisible());
}

// The button follows both the selected character and the state of combat. Combat is ended before
// Morvane is selected, so the last check rests on the selection alone.
TEST_F(MapBoard, TheMarkerButtonIsForAHumanHunterWithNothingElseUnderWay)
{
    const QQuickItem& button = screen.Find("markerButton");
    game.Hunter(0)->Select(false, false);
    EXPECT_TRUE(button.isVisible());
    Gameplay::UIEvents::OnCombatStart();
    EXPECT_FALSE(button.isVisible());
    Gameplay::UIEvents::OnCombatEnd();
    game.Morvane()->Select(false, false);
    EXPECT_FALSE(button.isVisible());
}

TEST_F(MapBoard, TheComputerSaysItsLinesInTurnAndIsWaitedFor)
{
    using AI::AIEvents;
    const auto& chat = screen.Find<AIChatDialog>();
    // With nothing said yet, the wait must complete instead of holding up the game.
    screen.Await(AIEvents::WaitForChatComplete());
    // Neither a human hunter's line nor an occasion without lines may open the dialog.
    AIEvents::Chat.Raise(*game.Hunter(0), AI::ChatContext::ActionMove);
    AIEvents::Chat.Raise(*game.Morvane(), "no such occasion");
    EXPECT_FALSE(chat.shown());

    // Two lines are raised back to back: the second has to wait its turn, and the wait taken after
    // them covers both.
    AIEvents::Chat.Raise(*game.Morvane(), AI::ChatContext::General);
    AIEvents::Chat.Raise(*game.Morvane(), AI::ChatContext::ActionMove);
    Task<> said = AIEvents::WaitForChatComplete();
    const QString first = chat.chatText();
    screen.Advance(0.4);
    screen.Screenshot("map_chat");
    // A changed text means the second line is showing; the wait must still be open then, and end
    // only when the dialog has closed.
    screen.RunUntil([&] { return chat.chatText() != first; });
    EXPECT_FALSE(said.IsDone());
    screen.Await(std::move(said));
    EXPECT_FALSE(chat.shown());

    // With chat switched off a line is dropped at once, so there is nothing left to wait for.
    prefs.SetBool("AIChat", false);
    AIEvents::Chat.Raise(*game.Morvane(), AI::ChatContext::General);
    EXPECT_TRUE(AIEvents::WaitForChatComplete().IsDone());
}
}
}
