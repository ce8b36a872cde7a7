/*
 * Keeps one view for each blocking token on the board. Init adds those already placed and then
 * listens for placing and removal; after every change to the list the slots of all views are
 * worked out anew.
 */
#include "game_screen/map/pieces/map_tokens.h"

#include "game_screen/map/board_geometry.h"
#include "state/map/blocking_manager.h"
#include "ui_toolkit/audio/audio_manager.h"

#include <algorithm>

namespace Crovask::Gameplay
{
using namespace Core;

void MapTokens::Init(const CVKBlockingManager& blockingManager)
{
    // Tokens that are there from the beginning are added without the sound, which belongs to the
    // placing event alone.
    for (const auto& token : blockingManager.NodeBlockers())
        Add(token);
    for (const auto& token : blockingManager.ConnectionBlockers())
        Add(token);

    _whileAlive += CVKBlockingManager::TokenRemoved.Subscribe(this, &MapTokens::Remove);
    _whileAlive += CVKBlockingManager::TokenPlaced.Subscribe([this](const TokenPtr& token) {
        Add(token);
        UI::PlaySound(placedSoundGroup().toStdString());
    });
}

void MapTokens::Add(const TokenPtr& token)
{
    QQuickItem& view = Engine::Instantiate(tokenPrefab(), this, {{"kind", static_cast<int>(token->Type())}});
    view.setPosition(ToPoint(token->Position()));
    _tokens.push_back({token, &view});
    SetOutRows();
}

void MapTokens::Remove(const TokenPtr& token)
{
    const auto shown = std::ranges::find(_tokens, token, &ShownToken::Token);
    // A token that was never added is ignored.
    if (shown == _tokens.end())
        return;
    Engine::Destroy(shown->View);
    _tokens.erase(shown);
    SetOutRows();
}

void MapTokens::SetOutRows()
{
    for (auto shown = _tokens.begin(); shown != _tokens.end(); ++shown)
    {
        // The slot is the number of earlier tokens at the same point. With tokens at P, Q and P
        // the slots are 0, 0 and 1; if the first goes, the last moves up to 0.
        const auto earlier = std::count_if(_tokens.begin(), shown, [&](const ShownToken& other) {
            return other.View->position() == shown->View->position();
        });
        shown->View->setProperty("slot", static_cast<int>(earlier));
    }
}
}
