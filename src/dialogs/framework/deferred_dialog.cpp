/*
 * Makes the dialog on the first demand and queues preparations until then. The pointer clears
 * itself if the dialog is destroyed, and the next demand makes another, without the preparations
 * already used.
 */
#include "dialogs/framework/deferred_dialog.h"

#include "engine/objects/objects.h"
#include "runtime/error.h"

namespace Crovask::Gameplay
{
DeferredDialog::DeferredDialog(QQuickItem* parent) : QQuickItem(parent)
{
    setVisible(false);
}

void DeferredDialog::WhenMade(std::function<void(QQuickItem&)> prepare)
{
    if (_made)
        prepare(*_made);
    else
        _preparations.push_back(std::move(prepare));
}

QQuickItem& DeferredDialog::Made(const QMetaObject& expected)
{
    if (!_made)
    {
        _made = &Engine::Instantiate(dialog(), parentItem());
        _made->stackAfter(this);
        // `_made` is already set, so a preparation that calls `WhenMade` itself runs at once and
        // does not touch the list being walked.
        for (const auto& prepare : std::exchange(_preparations, {}))
            prepare(*_made);
    }
    Require(_made->metaObject()->inherits(&expected), "{} is no {}", Engine::NameOf(*_made), expected.className());
    return *_made;
}
}
