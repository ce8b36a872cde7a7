#include "ui_toolkit/audio/audio_manager.h"

#include "engine/background_work.h"
#include "runtime/files.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "runtime/scope_exit.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <ranges>

namespace Crovask::UI
{
namespace
{
constexpr int SampleRate = 44100;
constexpr int BufferFrames = 1024;
constexpr int VoiceCount = 24;
constexpr int MusicFadeMilliseconds = 900;
constexpr int LoopFadeInMilliseconds = 600;
constexpr float SilentDecibels = -80;

/// Long enough for a sound that is cut off not to click.
constexpr Seconds StopTime{0.04};

AudioManager* instance = nullptr;

using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); })>;
using Music = std::unique_ptr<Mix_Music, decltype([](Mix_Music* music) { Mix_FreeMusic(music); })>;

/// Its sound is the Ogg file of the same name.
struct SoundGroup
{
    void Describe(Archive& archive)
    {
        archive.Member("Volume", Volume);
        archive.Member("Loop", Loop);
        archive.Member("MuteInBackground", MuteInBackground);
    }

    float Volume = 1;
    bool Loop = false;
    bool MuteInBackground = true;
    Chunk Sound;
};

struct SoundTable
{
    void Describe(Archive& archive)
    {
        archive.Required("Groups", Groups);
        archive.Required("Playlists", Playlists);
    }

    std::vector<std::pair<std::string, SoundGroup>> Groups;
    std::vector<std::pair<std::string, std::vector<std::string>>> Playlists;
};

/// One channel of the mixer. The library's own volume has too few steps for quiet sounds and cannot amplify, so each
/// voice scales its samples itself, on the audio thread.
struct Voice
{
    static void Scale(int /*channel*/, void* stream, int bytes, void* voice)
    {
        const auto& gains = static_cast<Voice*>(voice)->Gains;
        const std::array<float, 2> gain{gains[0], gains[1]};
        const std::span samples(static_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t));
        for (std::size_t index = 0; index < samples.size(); ++index)
            samples[index] = static_cast<std::int16_t>(std::clamp(samples[index] * gain[index % 2], -32768.f, 32767.f));
    }

    const SoundGroup* Group = nullptr;
    float Volume = 1;
    float Pan = 0;
    std::array<std::atomic<float>, 2> Gains{};
};

class Device
{
public:
    static bool TryOpen()
    {
        const std::optional<std::string> driver = ChooseDriver();
        if (!driver)
            return false;
        if (!driver->empty())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, driver->c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) == 0)
            return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    ~Device()
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    /// The driver that `SDL_AUDIODRIVER` names (empty: the library reads it itself), or else the one that the library
    /// would take, the first that starts; nothing when that one lists no device. Opening a device that is not there
    /// is not left to it: the sound library of Linux writes a page of complaints to the terminal when asked to, and a
    /// later driver reached through it does the same. "disk" and "dummy" make no sound, so they are taken only by name.
    static std::optional<std::string> ChooseDriver()
    {
        if (const char* named = SDL_getenv("SDL_AUDIODRIVER"); named && *named)
            return std::string();
        for (int index = 0; index < SDL_GetNumAudioDrivers(); ++index)
        {
            const std::string name = SDL_GetAudioDriver(index);
            if (name == "disk" || name == "dummy" || SDL_AudioInit(name.c_str()) != 0)
                continue;
            // A driver that cannot list its devices answers -1, and may still have a default one to open.
            const int devices = SDL_GetNumAudioDevices(0);
            SDL_AudioQuit();
            return devices != 0 ? std::optional(name) : std::nullopt;
        }
        return std::nullopt;
    }
};

/// What takes time to read: each group's sound, decoded whole, in the order of the table, and the clips of every
/// playlist, opened to be streamed.
struct Sounds
{
    std::vector<Chunk> Effects;
    std::map<std::string, Music> Clips;
};

/// It may run on any thread, and logs nothing.
Sounds ReadSounds(const std::filesystem::path& folder, const std::vector<std::string>& groups,
                  const std::vector<std::string>& clips)
{
    const auto fileOf = [&](const std::string& name) { return (folder / (name + ".ogg")).string(); };
    Sounds sounds;
    for (const std::string& group : groups)
    {
        const Chunk& sound = sounds.Effects.emplace_back(Mix_LoadWAV(fileOf(group).c_str()));
        Require(sound != nullptr, "Cannot load {}: {}", fileOf(group), Mix_GetError());
    }
    for (const std::string& clip : clips)
    {
        Music& music = sounds.Clips[clip];
        music.reset(Mix_LoadMUS(fileOf(clip).c_str()));
        Require(music != nullptr, "Cannot load {}: {}", fileOf(clip), Mix_GetError());
    }
    return sounds;
}

template <class Entries>
auto* FindNamed(Entries& entries, const std::string& name)
{
    const auto found = std::ranges::find(entries, name, &Entries::value_type::first);
    return found == entries.end() ? nullptr : &found->second;
}
}

struct AudioManager::Mixer
{
    ~Mixer()
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }

    bool IsPlaying(int channel, const SoundGroup* group) const
    {
        return group && Voices[channel].Group == group && Mix_Playing(channel) &&
               Mix_FadingChannel(channel) != MIX_FADING_OUT;
    }

    void UpdateGains()
    {
        for (Voice& voice : Voices)
        {
            const bool isHeard = voice.Group && !(InBackground && voice.Group->MuteInBackground);
            const float gain = isHeard ? EffectsGain * voice.Group->Volume * voice.Volume : 0;
            voice.Gains[0] = gain * std::min(1.f, 1 - voice.Pan);
            voice.Gains[1] = gain * std::min(1.f, 1 + voice.Pan);
        }
    }

    Device OpenDevice;
    SoundTable Table;
    std::map<std::string, Music> Clips;
    std::array<Voice, VoiceCount> Voices;
    float EffectsGain = 1;
    bool InBackground = false;
    std::string Playlist;
    std::size_t NextClip = 0;
    /// Gone once the sounds are taken. Last, so that a reading still under way ends before the device closes.
    std::future<Sounds> Reading;
};

std::unique_ptr<AudioManager> AudioManager::Open(const std::filesystem::path& folder)
{
    if (Device::TryOpen())
        return std::unique_ptr<AudioManager>(new AudioManager(folder));
    Log::Warning("No sound device was found, so the game plays silent");
    Log::Debug("The sound library says: {}", SDL_GetError());
    return nullptr;
}

AudioManager* AudioManager::Instance()
{
    return instance;
}

AudioManager::AudioManager(const std::filesystem::path& folder) : _mixer(std::make_unique<Mixer>())
{
    ReadJsonInto(_mixer->Table, ReadFile(folder / "sounds.json"), {Dialect::Content, "audio/sounds.json"});
    std::vector<std::string> groups;
    for (const auto& [name, group] : _mixer->Table.Groups)
        groups.push_back(name);
    std::vector<std::string> clips;
    for (const auto& [name, playlist] : _mixer->Table.Playlists)
    {
        Require(!playlist.empty(), "The playlist {} is empty", name);
        clips.insert(clips.end(), playlist.begin(), playlist.end());
    }
    Mix_AllocateChannels(VoiceCount);
    // Decoding every sound would hold a frame up for the better part of a second while the game starts.
    _mixer->Reading =
        std::async(std::launch::async, [folder, groups = std::move(groups), clips = std::move(clips),
                                        errand = std::make_unique<Engine::BackgroundWork::Errand>()]() mutable {
            const ScopeExit done([&] {
                // The library keeps its last error for each thread, and lets go of it only when told to on one
                // that it did not start.
                SDL_TLSCleanup();
                errand.reset();
            });
            return ReadSounds(folder, groups, clips);
        });
}

AudioManager::~AudioManager()
{
    if (instance == this)
        instance = nullptr;
}

bool AudioManager::SoundsReady()
{
    if (instance == this)
        return true;
    // Once a sound has failed, nothing more comes.
    if (!_mixer->Reading.valid() || _mixer->Reading.wait_for(Seconds(0)) != std::future_status::ready)
        return false;
    Sounds sounds = std::exchange(_mixer->Reading, {}).get();
    for (std::size_t index = 0; index < sounds.Effects.size(); ++index)
        _mixer->Table.Groups[index].second.Sound = std::move(sounds.Effects[index]);
    _mixer->Clips = std::move(sounds.Clips);
    instance = this;
    return true;
}

void AudioManager::PlaySound(const std::string& group, float volume, float pan)
{
    const SoundGroup* sound = FindNamed(_mixer->Table.Groups, group);
    if (!sound && !group.empty())
        Log::Warning("There is no sound group named {}", group);
    const int channel = Mix_GroupAvailable(-1);
    if (!sound || channel < 0)
        return;

    Voice& voice = _mixer->Voices[channel];
    voice.Group = sound;
    voice.Volume = volume;
    voice.Pan = std::clamp(pan, -1.f, 1.f);
    _mixer->UpdateGains();

    // The library drops a channel's effects when its sound ends.
    Mix_RegisterEffect(channel, Voice::Scale, nullptr, &voice);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (sound->Loop)
        Mix_FadeInChannel(channel, sound->Sound.get(), -1, LoopFadeInMilliseconds);
    else
        Mix_PlayChannel(channel, sound->Sound.get(), 0);
}

bool AudioManager::IsSoundGroupPlaying(const std::string& group) const
{
    const SoundGroup* sound = FindNamed(_mixer->Table.Groups, group);
    return std::ranges::any_of(std::views::iota(0, VoiceCount),
                               [&](int channel) { return _mixer->IsPlaying(channel, sound); });
}

void AudioManager::FadeOutAllOfSound(const std::string& group, Seconds time)
{
    const SoundGroup* sound = FindNamed(_mixer->Table.Groups, group);
    for (int channel = 0; channel < VoiceCount; ++channel)
    {
        if (!_mixer->IsPlaying(channel, sound))
            continue;
        // The library will not fade out a channel at volume 0, which is where a fade-in begins. The audio thread may
        // set a fade-in back to 0 between these calls; a channel so quiet that it refuses to fade is stopped.
        Mix_Volume(channel, std::max(1, Mix_Volume(channel, -1)));
        if (Mix_FadeOutChannel(channel, static_cast<int>(std::max(time, StopTime).count() * 1000)) == 0)
            Mix_HaltChannel(channel);
    }
}

void AudioManager::StartPlaylist(const std::string& name)
{
    if (!FindNamed(_mixer->Table.Playlists, name))
    {
        Log::Warning("There is no playlist named {}", name);
    }
    else if (std::exchange(_mixer->Playlist, name) != name)
    {
        _mixer->NextClip = 0;
        Mix_FadeOutMusic(MusicFadeMilliseconds);
    }
}

const std::string& AudioManager::CurrentPlaylist() const
{
    return _mixer->Playlist;
}

void AudioManager::Tick()
{
    if (_mixer->Playlist.empty() || _mixer->InBackground || Mix_PlayingMusic())
        return;
    const std::vector<std::string>& clips = *FindNamed(_mixer->Table.Playlists, _mixer->Playlist);
    const int plays = clips.size() == 1 ? -1 : 1;
    Mix_FadeInMusic(_mixer->Clips.at(clips[_mixer->NextClip++ % clips.size()]).get(), plays, MusicFadeMilliseconds);
}

void AudioManager::SetEffectsDecibels(float decibels)
{
    _mixer->EffectsGain = decibels <= SilentDecibels ? 0 : std::pow(10.f, decibels / 20);
    _mixer->UpdateGains();
}

void AudioManager::SetPlaylistMasterVolume(float volume)
{
    Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void AudioManager::SetInBackground(bool inBackground)
{
    _mixer->InBackground = inBackground;
    _mixer->UpdateGains();
    if (inBackground)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void PlaySound(const std::string& group, float volume, float pan)
{
    if (instance)
        instance->PlaySound(group, volume, pan);
}

bool IsSoundGroupPlaying(const std::string& group)
{
    return instance && instance->IsSoundGroupPlaying(group);
}

void StopAllOfSound(const std::string& group)
{
    FadeOutAllOfSound(group, StopTime);
}

void FadeOutAllOfSound(const std::string& group, Seconds time)
{
    if (instance)
        instance->FadeOutAllOfSound(group, time);
}
}
