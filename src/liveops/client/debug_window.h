#pragma once

#include "app/platform/build_version.h"
#include "dialogs/framework/animated_dialog.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_sso.h"

#include <QColor>
#include <QVariantList>

namespace Crovask::App
{
class IPlatformService;
class IStorage;
}

namespace Crovask::LiveOps::Backend
{
class BackendClient;
}

namespace Crovask::LiveOps
{

/// The developer's window onto the account layer: the ids that this device keeps, masked, and the account layer's
/// log lines since the menus opened. Builds without the feature collect nothing and show no way to open it.
class DebugWindow : public Gameplay::AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LiveOpsDebugWindowBase)
    /// On in every build but the public ones, unless the scene says otherwise.
    CROVASK_PROPERTY(bool, featureEnabled, !App::BuildVersion::IsPublic())
    CROVASK_PROPERTY(Crovask::LiveOps::LiveOpsSSO*, signIn)
    Q_PROPERTY(QString firstPartyId READ FirstPartyId NOTIFY idsChanged)
    Q_PROPERTY(QString storedGuid READ StoredGuid NOTIFY idsChanged)
    Q_PROPERTY(QString storedCredential READ StoredCredential NOTIFY idsChanged)
    Q_PROPERTY(QString liveOpsId READ LiveOpsId NOTIFY idsChanged)
    /// The rows, oldest first, each with its `text` and `color`.
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY rowsChanged)

public:
    /// The most rows kept; older ones make way.
    static constexpr int MaxRows = 300;

    using AnimatedDialog::AnimatedDialog;

    Q_INVOKABLE void Toggle() { IsOpen() ? StartClosing() : StartOpening(); }
    Q_INVOKABLE void ClearSavedGUID();

    void SubscribeToLogEvents();
    void UnsubscribeToLogEvents() { _listening.Clear(); }
    void LogLiveOpsMessage(LiveOpsDebug::Severity severity, const std::string& message);

    static QColor ColourOf(LiveOpsDebug::Severity severity);

    QString FirstPartyId() const { return _firstPartyId; }
    QString StoredGuid() const { return _storedGuid; }
    QString StoredCredential() const { return _storedCredential; }
    QString LiveOpsId() const { return _liveOpsId; }
    QVariantList Rows() const { return _rows; }

    Q_SIGNAL void idsChanged();
    Q_SIGNAL void rowsChanged();
    /// Asks the list to show its top, as each new row comes.
    Q_SIGNAL void scrollToTop();

protected:
    void OnCreated() override;
    void OnOpened() override;
    void OnDestroyed() override;

private:
    Engine::Injected<App::IPlatformService> _platformService;
    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<LiveOps::Backend::BackendClient> _client;

    QString _firstPartyId;
    QString _storedGuid;
    QString _storedCredential;
    QString _liveOpsId;
    QVariantList _rows;
    Subscriptions _listening;
};
}
