#pragma once

#include "app/services/async_service.h"

#include <memory>
#include <string>

namespace Crovask::App
{
class AssetBundleService;
class IPlayerPrefs;
}

namespace Crovask::UI
{
class AudioManager;

/// The player's two volumes, each from 0 to 1, and the music.
class IAudioService : public App::AsyncService
{
public:
    virtual float CurrentSFXVolume() const = 0;
    virtual float CurrentMusicVolume() const = 0;
    virtual void SetSFXVolume(float value) = 0;
    virtual void SetMusicVolume(float value) = 0;
    virtual void PlayPlaylist(const std::string& playlistName) = 0;

protected:
    using AsyncService::AsyncService;
};

class NullAudioService final : public IAudioService
{
public:
    explicit NullAudioService(App::CoroutineRunner& runner) : IAudioService(runner) {}

    float CurrentSFXVolume() const override { return 0; }
    float CurrentMusicVolume() const override { return 0; }
    void SetSFXVolume(float) override {}
    void SetMusicVolume(float) override {}
    void PlayPlaylist(const std::string&) override {}
};

/// Owns the audio manager. It becomes ready, and keeps the volumes, even when there is nothing to play through.
class CvkAudioService final : public IAudioService
{
public:
    CvkAudioService(App::CoroutineRunner& runner, const App::AssetBundleService& assetBundles,
                    App::IPlayerPrefs& playerPrefs);
    ~CvkAudioService() override;

    float CurrentSFXVolume() const override;
    float CurrentMusicVolume() const override;
    void SetSFXVolume(float value) override;
    void SetMusicVolume(float value) override;
    void PlayPlaylist(const std::string& playlistName) override;

    void Tick();
    void OnSuspend();
    void OnResume();

    /// In decibels: silence at 0, unchanged at 0.9 and a little louder at 1.
    static float GetVolumeForPercent(float percent);

private:
    Task<> LoadRoutine() override;
    void ApplyVolumes();

    const App::AssetBundleService& _assetBundles;
    App::IPlayerPrefs& _playerPrefs;
    std::unique_ptr<AudioManager> _manager;
};
}
