#pragma once

#include "dialogs/basic/yes_no_dialog.h"
#include "front_end/screens/load/save_slots.h"
#include "front_end/screens/shell/menu_dialog.h"
#include "ui_toolkit/views/input_dialog.h"

namespace Crovask::FrontEnd
{
/// The games in progress on this device, and the door to a new one.
class LoadDialog : public Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LoadDialogBase)
    CROVASK_REQUIRED(Crovask::Engine::Timeline*, toGameConfig)
    CROVASK_REQUIRED(Crovask::UI::InputDialog*, inputDialog)
    CROVASK_REQUIRED(Crovask::Gameplay::YesNoDialog*, yesNoDialog)
    /// The face in which the games' names are shown, which decides what a name may hold.
    CROVASK_REQUIRED(QString, titleFont)
    /// A map for each game: title, thumbnail, by seat humans, and whether people play any hunter (huntersHuman).
    CROVASK_PROPERTY(QVariantList, entries)
    /// -1 for none.
    CROVASK_PROPERTY(int, selectedSave, -1)
    /// While the saves are still being read, a slot not yet filled may still be a game's, so it is not called empty.
    CROVASK_PROPERTY(bool, reading, false)

public:
    /// A second click lets go of the selection.
    Q_INVOKABLE void OnSlotClicked(int index) { _selectedSave = index == selectedSave() ? -1 : index; }

    // Each waits for the saves still being read, which may hold earlier saves of the chosen game or take up a slot.
    Q_INVOKABLE void OnPlayPressed();
    Q_INVOKABLE void OnResumePressed();
    Q_INVOKABLE void OnRenamePressed();
    Q_INVOKABLE void OnRemovePressed();
    /// For developers: opens the game's log in the load-game root.
    Q_INVOKABLE void OnExaminePressed();

    /// How each save is read; the saves' own reading when empty. A test may hold the reading back.
    static inline SaveReading::Reader ReadSave;

protected:
    void OnEnabled() override;

private:
    void Update(double deltaTime) override;

    /// Starts reading the saves, and shows the newest game as soon as it is read.
    void InitGrid();
    /// Lists what has been read since. True once every save is.
    bool TakeReadSaves();
    Task<> AllSavesRead();

    GameInProgress& Selected() { return _saves.Listed().at(static_cast<std::size_t>(selectedSave())); }
    void DeleteSuperseded(const GameInProgress& game);
    QChar ValidateGameID(QChar added) const;

    Task<> Play();
    Task<> Resume();
    Task<> Rename();
    Task<> Remove();

    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<CvkSaveGameUtils> _saveGameUtils;
    Engine::Injected<GameConfigManagementService> _handOver;
    GamesInProgress _saves;
    std::unique_ptr<SaveReading> _reader;
};
}
