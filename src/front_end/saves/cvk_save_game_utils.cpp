/*
 * Turns a game record into text with a small picture inside, and queues it for the background
 * writer. The picture and the JSON are made on the calling thread, while the disk's result waits
 * until `Tick` collects it. `Tick` must therefore be called regularly for failures to be logged
 * and `SaveFailed` to be raised.
 */
#include "front_end/saves/cvk_save_game_utils.h"

#include "app/platform/global_settings.h"
#include "app/scene_loading/load_scene_data.h"
#include "controller/game_controller.h"
#include "engine/objects/scene_manager.h"
#include "engine/stage.h"
#include "game_screen/events/scene_game.h"
#include "runtime/log.h"

#include <QBuffer>
#include <QQuickWindow>

namespace Crovask::FrontEnd
{
namespace
{
/// On a shared device the hunters see the slot's picture too.
bool MayShowMorvanesSecrets()
{
    using Gameplay::SceneGame;
    // Without a local player who may see Morvane's hand there is nothing to hide, and the seating
    // is not asked.
    if (!SceneGame::LocalPlayer() || !SceneGame::LocalPlayer()->HolderMaySeeHand(Core::MorvaneSeat))
        return false;
    const Core::SeatRoles& seating = SceneGame::Controller().Seating();
    return seating.IsAnyHunterLocalHuman() && !seating.IsOnlyLocalHumanAllHunters();
}
}

CvkSaveGameUtils::CvkSaveGameUtils(Camera camera)
    : SaveGameUtils(App::ZelvoTechGlobalSettings::Inst().SaveFileExtension, "/Crovask/Saves/", "/CVK_Soak_Saves/"),
      _camera(std::move(camera))
{}

std::string CvkSaveGameUtils::GetSlot(const App::SaveFileInfo& file) const
{
    // "3/game.sav" gives "3/". Without a slash `rfind` gives `npos`, and adding one wraps to zero,
    // so the result is empty, as it is for a file outside the saves folder.
    const std::string relative = file.RelativePathFrom(LocalSavesDataPath()).value_or("");
    return relative.substr(0, relative.rfind('/') + 1);
}

std::optional<std::filesystem::path> CvkSaveGameUtils::SaveGameWithScreenshot(Core::PersistentGameState& record,
                                                                              const std::string& subfolder)
{
    // The picture has to be in the record before `ToJson`. The path returned below says where the
    // save will go, not that it has been written.
    CaptureAndScaleScreenshot(record);
    const std::filesystem::path file = MakeSavePath(record, LocalSavesDataPath() / subfolder);
    _writer.Write(file, record.ToJson());
    return file;
}

void CvkSaveGameUtils::Tick()
{
    for (const BackgroundWriter::Outcome& outcome : _writer.TakeOutcomes())
    {
        // Only a change from working to failing raises the event: of the outcomes failed, failed,
        // written, failed, the first and the fourth do.
        const bool wasFailing = std::exchange(_isFailing, outcome.Failure.has_value());
        if (_isFailing)
            Log::Warning("{}", *outcome.Failure);
        else
            Log::Info("Saved data out to: {}", outcome.File.string());
        if (_isFailing && !wasFailing)
            SaveFailed.Raise();
    }
}

void CvkSaveGameUtils::Dispose()
{
    // Waiting comes first, since `Tick` sees only writes that have already ended.
    FinishPendingWrites();
    Tick();
}

void CvkSaveGameUtils::CaptureAndScaleScreenshot(Core::PersistentGameState& record)
{
    // A capture costs a whole frame, and the computer plays several actions a second.
    constexpr Seconds PictureLife{5};
    const Seconds now = Scheduler::Current().Now();
    // A record without a picture gets one however recent the last capture is. After a capture at
    // 10 s, a save at 14 s keeps its picture and one at 15 s takes a new one.
    if (!record.Thumbnail.empty() && _lastCapture && now - *_lastCapture < PictureLife)
        return;

    Log::Info("Capturing screenshot for thumbnail");
    const QImage screen = _camera();
    // `_lastCapture` stays as it was, so the next save tries again at once.
    if (screen.isNull())
        return;
    QBuffer jpeg;
    if (screen.scaled(screen.size() / THUMB_SCALE, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(&jpeg, "JPEG", JPEG_QUALITY))
        record.Thumbnail.assign(jpeg.data().begin(), jpeg.data().end());
    _lastCapture = now;
}

QImage CvkSaveGameUtils::CaptureGameScreen()
{
    Engine::Stage& stage = Engine::Stage::Current();
    const bool showsTheGame = !stage.IsQuitting() && !stage.Scenes().Find(TimelineSceneLoading::SceneNames::Loading);
    return showsTheGame && !MayShowMorvanesSecrets() ? stage.Window().grabWindow() : QImage();
}

std::string CvkSaveGameUtils::MakeFileName(const Core::PersistentGameState& state) const
{
    // The count of logged actions tells apart the saves of one game as it goes on: after 12
    // actions the name ends in "#12".
    return fmt::format("{}#{}", SaveGameUtils::MakeFileName(state), state.ActionLog.Size());
}

void CvkSaveGameUtils::PostProcess(Core::PersistentGameState& state, const std::string& gameName) const
{
    if (state.Config.GameID.empty())
        state.Config.GameID = gameName;
}
}
