#pragma once

#include <QColor>
#include <QString>

#include <map>

namespace Crovask::App
{
/// A face, and what its letters are painted with in each state of a control.
struct FontStyleData
{
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled
    };

    /// That of `Normal`, which must be there.
    QColor GetMaterial() const { return Materials.at(SelectionState::Normal); }

    /// A state without one of its own, and a number that is no state, get that of `Normal`.
    QColor GetStateMaterial(SelectionState state) const
    {
        return Materials.contains(state) ? Materials.at(state) : GetMaterial();
    }
    QColor GetStateMaterial(int index) const { return GetStateMaterial(static_cast<SelectionState>(index)); }

    QString Font;
    std::map<SelectionState, QColor> Materials;
};
}
