#pragma once

#include "dialogs/game_dialogs.h"
#include "support/screen_game.h"

#include <QQuickWindow>

namespace Crovask::Tests
{
using namespace Gameplay;

/// A game in progress with every dialog in front of it.
class DialogTable : public testing::Test
{
protected:
    explicit DialogTable(ScenarioOptions options = {}) : game(screen, std::move(options))
    {
        game.InProgress();
        dialogs.Init(state, [this](int seat) { return seat == holder; });
    }

    /// Long enough for a dialog to open and its card to turn, or to close.
    void Settle() { screen.Advance(0.8); }

    /// Takes a picture of the settled screen, on which no text may be cut short in any shape of window.
    void Look(const QString& name)
    {
        Settle();
        screen.RunUntil([&] { return CardsAtRest(); }, Seconds{3});
        const QSize usual = screen.Stage().Window().size();
        for (const auto& [shape, size] : {std::pair{"_4x3", QSize(1024, 768)}, {"_21x9", {1680, 720}}, {"", usual}})
        {
            screen.Resize(size);
            screen.Screenshot("dialog_" + name + shape);
            EXPECT_THAT(screen.ClippedTexts(), testing::IsEmpty()) << name.toStdString() << shape;
        }
    }

    /// A carousel opens its centre card only once it has come to rest there, and the text of a card that is still
    /// turning is not yet laid out.
    bool CardsAtRest() const
    {
        QQuickItem* root = &screen.Stage().Root();
        return std::ranges::all_of(Engine::FindAllBelow<DraggableCardCarousel>(root),
                                   [](const DraggableCardCarousel* row) {
                                       return !row->isVisible() || row->focussedIndex() < 0 ||
                                              row->openedIndex() == row->focussedIndex();
                                   }) &&
               std::ranges::all_of(Engine::FindAllBelow<CardTemplate>(root),
                                   [](const CardTemplate* card) { return card->opened() == 0 || card->opened() == 1; });
    }

    const ICard& CardNamed(std::string_view name) { return game.Card(name).GetCard(state); }

    CardList CardsNamed(std::initializer_list<std::string_view> names)
    {
        CardList cards;
        for (const std::string_view name : names)
            cards.push_back(&CardNamed(name));
        return cards;
    }

    Screen screen;
    ScreenGame game;
    GameState& state = game.State();
    QQuickItem& backdrop = screen.Show("Rectangle { anchors.fill: parent; color: Theme.paper }");
    GameDialogs& dialogs = screen.Show<GameDialogs>("GameDialogs {}");
    int holder = 0;
};
}
