/*
 * Writes the text of a key into the parent item's "text" property, and again when the key, the
 * number or the language changes. The changes all lead to UpdateText, which does nothing until the
 * service is ready; FollowLanguage waits for that and then subscribes to changes of language.
 */
#include "app/text/text_localiser.h"

#include "app/text/localisation_service.h"

namespace Crovask::App
{
TextLocaliser::TextLocaliser(QQuickItem* parent) : Component(parent)
{
    connect(this, &TextLocaliser::keyChanged, this, &TextLocaliser::UpdateText);
    connect(this, &TextLocaliser::numberWildCardReplacementChanged, this, &TextLocaliser::UpdateText);
}

void TextLocaliser::SetKey(const QString& key)
{
    // Setting the key that it already has brings the key's text back after SetFixedText.
    if (key == GetKey())
        UpdateText();
    else
        _key = key;
}

QString TextLocaliser::GetCurrentText() const
{
    return HasLabel() ? parentItem()->property("text").toString() : QString();
}

void TextLocaliser::SetFixedText(const QString& text)
{
    if (HasLabel())
        parentItem()->setProperty("text", text);
}

void TextLocaliser::UpdateText()
{
    if (!IsLive() || !HasLabel() || _key->isEmpty() || !_localisation || !_localisation->IsReady())
        return;
    const LocaleParam number("{n}", _numberWildCardReplacement->toStdString());
    SetFixedText(Engine::ToQString(_localisation->GetText(_key->toStdString(), {number})));
    Q_EMIT textUpdated();
}

void TextLocaliser::OnCreated()
{
    Run([this] { return FollowLanguage(); });
}

Task<> TextLocaliser::FollowLanguage()
{
    // The splash stands before the services do.
    const bool late = !_localisation || !_localisation->IsReady();
    while (!_localisation)
        co_await NextFrame();
    co_await _localisation->Ready();

    _whileAlive += _localisation->LanguageChanged.Subscribe(this, &TextLocaliser::UpdateText);
    // While the service was not ready, UpdateText returned without writing, so the first text has
    // to come from here.
    if (late)
        UpdateText();
}

bool TextLocaliser::HasLabel() const
{
    return parentItem() && parentItem()->property("text").isValid();
}

void LocalisedTextSwitcherClip::ProcessFrame(Engine::Director&)
{
    const auto* track = qobject_cast<LocalisedTextSwitcherTrack*>(parent());
    // SetKey rewrites the label even for an equal key, so the comparison keeps the clip from doing
    // that on every frame.
    if (TextLocaliser* localiser = track ? track->localiser() : nullptr; localiser && localiser->GetKey() != textKey())
        localiser->SetKey(textKey());
}
}
