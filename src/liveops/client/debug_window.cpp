/*
 * Collects the account layer's log lines into coloured rows and shows shortened forms of the ids
 * kept on this device. Listening lasts from creation to destruction, not just while the window is
 * open, so earlier messages are there when it opens. The ids, by contrast, are read afresh at each
 * opening. Rows and ids reach the screen through separate change signals.
 */
#include "liveops/client/debug_window.h"

#include "app/social/platform_service.h"
#include "app/storage/storage.h"
#include "engine/text.h"
#include "liveops/backend/backend_client.h"
#include "liveops/client/live_ops_credentials.h"
#include "liveops/client/live_ops_sso.h"

namespace Crovask::LiveOps
{
namespace
{
QString Text(const std::string& text)
{
    return Engine::ToQString(text);
}
}

void DebugWindow::OnCreated()
{
    AnimatedDialog::OnCreated();
    SubscribeToLogEvents();
}

void DebugWindow::OnDestroyed()
{
    UnsubscribeToLogEvents();
    AnimatedDialog::OnDestroyed();
}

void DebugWindow::SubscribeToLogEvents()
{
    // Checked once, at creation: switching the feature on later starts no listening.
    if (!featureEnabled())
        return;
    _listening += LiveOpsDebug::OnDebugMessage.Subscribe(this, &DebugWindow::LogLiveOpsMessage);
    if (_client)
        _listening += _client->DebugMessage.Subscribe([this](int severity, const std::string& message) {
            // The client sends a plain number, so it is brought into range before the cast: 7
            // becomes 2, -1 becomes 0.
            LogLiveOpsMessage(static_cast<LiveOpsDebug::Severity>(std::clamp(severity, 0, 2)), message);
        });
}

void DebugWindow::LogLiveOpsMessage(LiveOpsDebug::Severity severity, const std::string& message)
{
    // Dropping the oldest before appending keeps the list at MaxRows or fewer.
    if (_rows.size() >= MaxRows)
        _rows.removeFirst();
    _rows.append(QVariantMap{{"text", Text(message)}, {"color", ColourOf(severity)}});
    Q_EMIT rowsChanged();
    Q_EMIT scrollToTop();
}

QColor DebugWindow::ColourOf(LiveOpsDebug::Severity severity)
{
    switch (severity)
    {
    case LiveOpsDebug::Severity::Warning: return QColor::fromRgbF(0.78824f, 0.52941f, 0.1098f);
    case LiveOpsDebug::Severity::Error: return QColor::fromRgbF(0.76863f, 0.16078f, 0.10196f);
    case LiveOpsDebug::Severity::Normal: break;
    }
    return QColor::fromRgbF(0.39f, 0.39f, 0.39f);
}

void DebugWindow::OnOpened()
{
    // The ids are names, not proofs, but a screen that others may see shows only their beginnings.
    const std::string platformId = _platformService ? _platformService->GetUserId().value_or("") : "";
    _firstPartyId = Text("First Party ID: " + LiveOpsUtils::Masked(platformId));

    // Stored only looks; GetGUID would create an id merely because the window was opened.
    const std::optional<std::string> guid = _storage ? LiveOpsGUID::Stored(*_storage) : std::nullopt;
    _storedGuid = Text(guid ? "GUID: " + LiveOpsUtils::Masked(*guid) : "No stored GUID");

    std::optional<std::string> customId;
    if (_storage && _storage->Exists(Credentials::CUSTOM_ID_FILENAME))
        customId = _storage->LoadString(Credentials::CUSTOM_ID_FILENAME);
    _storedCredential = Text(customId ? "Credentials: " + LiveOpsUtils::Masked(*customId) : "No stored credentials");

    _liveOpsId = Text("LiveOps ID: " + LiveOpsDebug::UserID);
    Q_EMIT idsChanged();
}

void DebugWindow::ClearSavedGUID()
{
    if (LiveOpsSSO* component = signIn())
        component->ClearSavedGUID();
    // Reads the ids again so that the window shows the state after clearing.
    OnOpened();
}
}
