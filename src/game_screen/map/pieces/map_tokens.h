#pragma once

#include "engine/objects/component.h"
#include "state/fwd.h"

namespace Crovask::Gameplay
{
/// Shows the tokens that lie on the board. Those that share a place are set out in a row.
class MapTokens : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// It is given its `kind`, a `TokenType`, and its `slot` in the row.
    CROVASK_REQUIRED(QQmlComponent*, tokenPrefab)
    CROVASK_PROPERTY(QString, placedSoundGroup)

public:
    void Init(const Core::CVKBlockingManager& blockingManager);

private:
    struct ShownToken
    {
        Core::TokenPtr Token;
        QQuickItem* View;
    };

    void Add(const Core::TokenPtr& token);
    void Remove(const Core::TokenPtr& token);
    void SetOutRows();

    std::vector<ShownToken> _tokens;
};
}
