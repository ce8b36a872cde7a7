#pragma once

#include "engine/animation/timeline.h"
#include "engine/objects/component.h"

namespace Crovask::App
{
class CvkLocalisationService;

/// Keeps the label that it stands in filled with the text of a key: `Text { TextLocaliser { key: "loading" } }`. The
/// label is empty until the texts have loaded, and follows the language from then on.
class TextLocaliser : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// Empty leaves the label alone.
    CROVASK_PROPERTY(QString, key)
    /// Takes the place of every "{n}".
    CROVASK_PROPERTY(QString, numberWildCardReplacement)

public:
    explicit TextLocaliser(QQuickItem* parent = nullptr);

    void SetKey(const QString& key);
    QString GetKey() const { return key(); }
    QString GetCurrentText() const;

    /// Shows a text as it is, until the next update.
    void SetFixedText(const QString& text);
    void UpdateText();

    Q_SIGNAL void textUpdated();

protected:
    void OnCreated() override;
    void OnEnabled() override { UpdateText(); }

private:
    Task<> FollowLanguage();
    bool HasLabel() const;

    Engine::Injected<CvkLocalisationService> _localisation;
};

/// Gives a label another key, which it keeps when the clip is over.
class LocalisedTextSwitcherClip : public Engine::Clip
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QString, textKey)

public:
    using Clip::Clip;

protected:
    void ProcessFrame(Engine::Director& director) override;
};

class LocalisedTextSwitcherTrack : public Engine::ClipTrack
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::App::TextLocaliser*, localiser)

public:
    using ClipTrack::ClipTrack;
};
}
