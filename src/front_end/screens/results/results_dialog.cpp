#include "front_end/screens/results/results_dialog.h"

#include "app/scene_loading/load_scene_data.h"
#include "app/storage/player_prefs.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "online/core/net_contracts.h"

namespace Crovask::FrontEnd
{
using namespace TimelineSceneLoading;

void ResultsDialog::Quit()
{
    constexpr std::string_view CREDITS_DISPLAYED_KEY = "CreditsDisplayed";
    // Without a room this does nothing.
    _online->LeaveRoom();
    const bool hasSeenCredits = _playerPrefs->GetBool(CREDITS_DISPLAYED_KEY, false);
    _playerPrefs->SetBool(CREDITS_DISPLAYED_KEY, true);
    setEnabled(false);
    LoadSceneData::To(hasSeenCredits ? SceneNames::MainMenu : "CreditsScene").LoadScene();
}

void ResultsDialog::OnCreated()
{
    _hunterVictory = _resultsService->HunterVictory;
}

void TabbedContentController::ChangeContentView(int indexChange)
{
    const qsizetype count = _contentViews.size();
    Require(count > 0, "{} has no pages", Engine::NameOf(*this));
    _index = ((_index + indexChange) % count + count) % count;
    for (QQuickItem* page : _contentViews)
        SetActive(page, page == _contentViews[_index]);
    _title = _contentViews[_index]->objectName();
}
}
