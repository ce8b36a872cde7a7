#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"

namespace Crovask
{
class GameContent;
}

namespace Crovask::FrontEnd
{
class PackInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QString, packNameKey)
    CROVASK_REQUIRED(QString, packDescriptionKey)
    /// The names of the cards that stand for the pack.
    CROVASK_PROPERTY(QStringList, displayCards)
};

/// Tells what each pack of the box is for.
class MyCollectionPackViewer : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(Crovask::FrontEnd::PackInfo, packInfoList)
    CROVASK_PROPERTY(Crovask::FrontEnd::PackInfo*, selectedPack)
    CROVASK_PROPERTY(QVariantList, cards)

public:
    Q_INVOKABLE void SelectPackInfo(int index);

protected:
    void Start() override { SelectPackInfo(0); }

private:
    Engine::Injected<GameContent> _content;
};
}
