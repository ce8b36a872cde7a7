#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Crovask::Engine
{
/// What QML may know of the stage before an item of it stands in the window: `StageView.scale`.
class StageView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Window pixels to a design unit, as the stage is fitted to the window.
    Q_PROPERTY(double scale READ Scale NOTIFY scaleChanged)

public:
    explicit StageView(QObject* parent = nullptr);

    double Scale() const;

    Q_SIGNAL void scaleChanged();
};
}
