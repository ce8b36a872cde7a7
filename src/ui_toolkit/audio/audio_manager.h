#pragma once

#include "runtime/scheduler.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Crovask::UI
{
/// Plays sound groups and playlists by the names that assets/audio/sounds.json gives them. There is one at most.
class AudioManager
{
public:
    /// Null when there is no audio device, which means silence and is no error. Fails on a faulty table of sounds.
    /// The sounds themselves are read on another thread, which takes a good part of a second: nothing plays until
    /// `SoundsReady` has taken them.
    static std::unique_ptr<AudioManager> Open(const std::filesystem::path& folder);

    /// Null while the game is silent, and while the sounds are being read.
    static AudioManager* Instance();

    /// Takes the sounds once they are read, and from then on plays them: false until then, true ever after. Fails once
    /// on a sound that cannot be read, and plays nothing after that. Call it on the thread that plays, once a frame,
    /// until it is true.
    bool SoundsReady();

    ~AudioManager();

    /// `pan` runs from -1, on the left, to 1. An empty name plays nothing.
    void PlaySound(const std::string& group, float volume, float pan);
    bool IsSoundGroupPlaying(const std::string& group) const;
    void FadeOutAllOfSound(const std::string& group, Seconds time);

    /// The playlist that is playing fades out first, or plays on if it is the same.
    void StartPlaylist(const std::string& name);
    const std::string& CurrentPlaylist() const;

    void SetEffectsDecibels(float decibels);
    void SetPlaylistMasterVolume(float volume);

    /// In the background the music waits, and every group that is not marked otherwise is muted.
    void SetInBackground(bool inBackground);

    /// Moves the playlist on. Call it once a frame.
    void Tick();

private:
    struct Mixer;

    explicit AudioManager(const std::filesystem::path& folder);

    std::unique_ptr<Mixer> _mixer;
};

// What components call. Each does nothing while the game is silent.
void PlaySound(const std::string& group, float volume = 1, float pan = 0);
bool IsSoundGroupPlaying(const std::string& group);
void StopAllOfSound(const std::string& group);
void FadeOutAllOfSound(const std::string& group, Seconds time);
}
