#pragma once

#include "ui_toolkit/controls/value_controls.h"

namespace Crovask::App
{
class CvkLocalisationService;
class IPlayerPrefs;
}

// The rows of a settings screen. Each puts a change into effect at once.
namespace Crovask::UI
{
class IAudioService;

/// Keeps a toggle and a preference in step.
class SettingsToggleController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::UI::Toggle*, toggle)
    CROVASK_PROPERTY(QString, prefKey)
    CROVASK_PROPERTY(bool, defaultValue, true)

public:
    using Component::Component;

    /// Stores and saves the toggle's state. It is called whenever the player changes that.
    virtual void Commit();

    bool StoredValue() const;

    /// Throws unless QML or a subclass supplies one.
    virtual std::string PrefKey() const;

protected:
    void OnEnabled() override;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
};

class LanguageController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::UI::Selector*, selector)

public:
    using Component::Component;

    void ChangeLanguageLeft() const { _selector->Step(-1); }
    void ChangeLanguageRight() const { _selector->Step(1); }

protected:
    void OnEnabled() override;

private:
    void UpdateLanguageDisplay();

    Engine::Injected<App::CvkLocalisationService> _localisation;
};

class AudioSliderController : public Engine::Component
{
    Q_OBJECT
    QML_ANONYMOUS
    CROVASK_REQUIRED(Crovask::UI::Slider*, slider)

public:
    using Component::Component;

    Q_INVOKABLE void StepVolumeUp() { StepVolume(1); }
    Q_INVOKABLE void StepVolumeDown() { StepVolume(-1); }

protected:
    void OnEnabled() override;
    virtual float CurrentVolume() const = 0;
    virtual void ChangeVolume(float value) = 0;

    Engine::Injected<IAudioService> _audio;

private:
    void StepVolume(int tenths);
};

class MusicSliderController : public AudioSliderController
{
    Q_OBJECT
    QML_ELEMENT

protected:
    float CurrentVolume() const override;
    void ChangeVolume(float value) override;
};

class SFXSliderController : public AudioSliderController
{
    Q_OBJECT
    QML_ELEMENT

protected:
    float CurrentVolume() const override;
    void ChangeVolume(float value) override;
};
}
