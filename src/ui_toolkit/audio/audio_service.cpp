/*
 * Loads the audio manager, then passes music requests, suspend and resume, frame ticks and the two
 * stored volumes on to it. The preferences hold the volumes, so they can be read and set with no
 * manager. `LoadRoutine` ends by applying whatever is stored by then, and each later change is
 * stored first and applied after. Until loading is done the other calls reach no manager, and a
 * playlist asked for then is dropped, not queued.
 */
#include "ui_toolkit/audio/audio_service.h"

#include "app/services/asset_bundle_service.h"
#include "app/storage/player_prefs.h"
#include "runtime/log.h"
#include "ui_toolkit/audio/audio_manager.h"

#include <algorithm>
#include <cmath>

namespace Crovask::UI
{
namespace
{
constexpr std::string_view EffectsVolumeKey = "sfx_volume";
constexpr std::string_view MusicVolumeKey = "mx_volume";
constexpr float DefaultVolume = 0.5f;
}

CvkAudioService::CvkAudioService(App::CoroutineRunner& runner, const App::AssetBundleService& assetBundles,
                                 App::IPlayerPrefs& playerPrefs)
    : IAudioService(runner, {&assetBundles}), _assetBundles(assetBundles), _playerPrefs(playerPrefs)
{}

// Defaulted here because the header only declares `AudioManager`, and `std::unique_ptr` needs the
// whole type to destroy it.
CvkAudioService::~CvkAudioService() = default;

Task<> CvkAudioService::LoadRoutine()
{
    try
    {
        if (const auto folder = _assetBundles.FindAsset("audio", ""))
        {
            // Held in a local until the sounds are ready, so that `_manager` is either null or
            // able to play. If `SoundsReady` throws, the local is destroyed, `_manager` stays null
            // and the routine still finishes.
            std::unique_ptr<AudioManager> opening = AudioManager::Open(*folder);
            while (opening && !opening->SoundsReady())
                co_await NextFrame();
            _manager = std::move(opening);
        }
    }
    catch (const std::runtime_error& error)
    {
        Log::Error("{}", error.what());
    }
    ApplyVolumes();
}

float CvkAudioService::CurrentSFXVolume() const
{
    // The setter stores its value as given, so the range is enforced on each read.
    return std::clamp(_playerPrefs.GetFloat(EffectsVolumeKey, DefaultVolume), 0.f, 1.f);
}

float CvkAudioService::CurrentMusicVolume() const
{
    return std::clamp(_playerPrefs.GetFloat(MusicVolumeKey, DefaultVolume), 0.f, 1.f);
}

void CvkAudioService::SetSFXVolume(float value)
{
    _playerPrefs.SetFloat(EffectsVolumeKey, value);
    ApplyVolumes();
}

void CvkAudioService::SetMusicVolume(float value)
{
    _playerPrefs.SetFloat(MusicVolumeKey, value);
    ApplyVolumes();
}

void CvkAudioService::ApplyVolumes()
{
    if (!_manager)
        return;
    _manager->SetEffectsDecibels(GetVolumeForPercent(CurrentSFXVolume()));
    _manager->SetPlaylistMasterVolume(CurrentMusicVolume());
}

float CvkAudioService::GetVolumeForPercent(float percent)
{
    // 0 gives -80 dB, 0.5 about -17.7, 0.9 exactly 0 and 1 about 3.3. The added 1 keeps the
    // logarithm finite at 0.
    return 80 * std::log10(10 * percent + 1) - 80;
}

void CvkAudioService::PlayPlaylist(const std::string& playlistName)
{
    if (_manager)
        _manager->StartPlaylist(playlistName);
}

void CvkAudioService::Tick()
{
    if (_manager)
        _manager->Tick();
}

void CvkAudioService::OnSuspend()
{
    if (_manager)
        _manager->SetInBackground(true);
}

void CvkAudioService::OnResume()
{
    if (_manager)
        _manager->SetInBackground(false);
}
}
