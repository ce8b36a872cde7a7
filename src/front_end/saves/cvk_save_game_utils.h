#pragma once

#include "app/storage/save_game_utils.h"
#include "controller/game_services.h"
#include "front_end/saves/background_writer.h"
#include "runtime/event.h"
#include "runtime/scheduler.h"

#include <QImage>

namespace Crovask::FrontEnd
{
/// The game's saves: where they live, how they are named, and the small picture in each.
class CvkSaveGameUtils final : public App::SaveGameUtils, public Core::ISaveWriter
{
public:
    static constexpr int THUMB_SCALE = 4;
    static constexpr int JPEG_QUALITY = 10;

    /// Gives a null image when there is nothing worth a picture; the save then keeps the one it had.
    using Camera = std::function<QImage()>;

    explicit CvkSaveGameUtils(Camera camera = CaptureGameScreen);

    void SetCamera(Camera camera) { _camera = std::move(camera); }

    /// The file's folder below the saves folder, such as "3/"; empty for a file that lies in no slot.
    std::string GetSlot(const App::SaveFileInfo& file) const;

    /// Returns once the text is made; the disk follows in the background, and `Tick` tells how it went.
    std::optional<std::filesystem::path> SaveGameWithScreenshot(Core::PersistentGameState& record,
                                                                const std::string& subfolder) override;
    void DeleteGame(const std::filesystem::path& file) override { _writer.Delete(file); }
    using SaveGameUtils::DeleteGame;

    void Tick();

    /// Waits for the last writes, so that one which fails as the game closes is in the log too.
    void Dispose();

    /// Raised for the first of a run of failed writes.
    Event<> SaveFailed;

private:
    static QImage CaptureGameScreen();

    std::string MakeFileName(const Core::PersistentGameState& state) const override;
    void PostProcess(Core::PersistentGameState& state, const std::string& gameName) const override;
    void FinishPendingWrites() override { _writer.Finish(); }
    void CaptureAndScaleScreenshot(Core::PersistentGameState& record);

    Camera _camera;
    std::optional<Seconds> _lastCapture;
    bool _isFailing = false;
    BackgroundWriter _writer;
};
}
