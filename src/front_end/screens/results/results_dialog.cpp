/*
 * Runs the results scene from the outcome that the game left behind: the victory flag is copied on
 * creation, the room's chat is attached on start if there is a relay room, and Quit leaves the
 * room and changes scene. A second component pages through a list of views.
 */
#include "front_end/screens/results/results_dialog.h"

#include "app/scene_loading/load_scene_data.h"
#include "app/storage/player_prefs.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "online/chat/chat_window.h"
#include "online/chat/room_chat_channel.h"
#include "online/core/net_contracts.h"
#include "online/core/relay_net_service.h"

namespace Crovask::FrontEnd
{
using namespace TimelineSceneLoading;

ResultsDialog::ResultsDialog(QQuickItem* parent) : Component(parent) {}

ResultsDialog::~ResultsDialog() = default;

void ResultsDialog::Quit()
{
    constexpr std::string_view CREDITS_DISPLAYED_KEY = "CreditsDisplayed";
    // Without a room this does nothing.
    _online->LeaveRoom();
    // Read before it is set, or the credits would be skipped even the first time.
    const bool hasSeenCredits = _playerPrefs->GetBool(CREDITS_DISPLAYED_KEY, false);
    _playerPrefs->SetBool(CREDITS_DISPLAYED_KEY, true);
    setEnabled(false);
    LoadSceneData::To(hasSeenCredits ? SceneNames::MainMenu : "CreditsScene").LoadScene();
}

void ResultsDialog::OnCreated()
{
    _hunterVictory = _resultsService->HunterVictory;
}

void ResultsDialog::Start()
{
    // The chat of the game's room goes on here while its members look at the figures.
    if (_chat && _relay && _relay->Room())
    {
        _chatChannel = std::make_unique<Online::RoomChatChannel>(*_relay);
        chat()->Init(_chatChannel.get());
    }
}

void ResultsDialog::OnDestroyed()
{
    // Init was given a bare pointer to the channel, so the chat lets go before the channel is
    // destroyed.
    if (_chat)
        chat()->Release();
    _chatChannel.reset();
}

void TabbedContentController::ChangeContentView(int indexChange)
{
    const qsizetype count = _contentViews.size();
    if (count <= 0)
        Fail("{} has no pages", Engine::NameOf(*this));
    // A C++ remainder can be negative, hence the added count: with 3 pages, going -1 from page 0
    // gives (-1 + 3) % 3 = 2.
    _index = ((_index + indexChange) % count + count) % count;
    for (QQuickItem* page : _contentViews)
        SetActive(page, page == _contentViews[_index]);
    _title = _contentViews[_index]->objectName();
}
}
