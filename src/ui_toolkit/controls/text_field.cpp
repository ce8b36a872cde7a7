/*
 * Filters what the editor typed through the validator and the length limit, then writes the result
 * back to it. It also ties keyboard focus to selection and reports submitted text.
 */
#include "ui_toolkit/controls/text_field.h"

namespace Crovask::UI
{
TextField::TextField(QQuickItem* parent) : Control(parent)
{
    // Selecting takes the keyboard, so the hover selection that `Control` turns on is turned off
    // again.
    setProperty("selectOnHover", false);
    setCursor(Qt::IBeamCursor);
}

void TextField::Edit(const QString& typed)
{
    // What lies before the cursor and is not the old text's beginning is new.
    const int cursor = _editor->property("cursorPosition").toInt();
    // With "abcd" turned into "abXcd" and the cursor at 3, `after` is "cd", `before` is "ab" and
    // `kept` is 2, so only X is checked. At a limit of 4 it is refused, as 2 + 2 leaves no room.
    const QString after = typed.mid(cursor);
    const QString before = text().left(text().size() - after.size());
    const auto kept = std::ranges::mismatch(before, typed.left(cursor).toStdU16String(), {},
                                            [](QChar letter) { return letter.unicode(); })
                          .in1 -
                      before.begin();

    QString accepted = typed.left(kept);
    for (QChar added : typed.mid(kept, cursor - kept))
    {
        if (ValidateInput)
            added = ValidateInput(accepted + after, static_cast<int>(accepted.size()), added);
        const bool hasRoom = characterLimit() <= 0 || accepted.size() + after.size() < characterLimit();
        if (hasRoom && !added.isNull())
            accepted += added;
    }
    // The limit or the validator can refuse the second half of a surrogate pair after the first
    // was taken, and half a pair is no character.
    if (!accepted.isEmpty() && accepted.back().isHighSurrogate())
        accepted.chop(1);

    // Passing through the typed text makes the editor drop what was refused.
    _text = typed;
    _text = accepted + after;
    _editor->setProperty("cursorPosition", accepted.size());
    Q_EMIT edited(text());
}

void TextField::Submit()
{
    if (!IsAvailable())
        return;
    // A copy, so both receivers get the same text even if the first changes the field.
    const QString entered = text();
    Submitted.Raise(entered);
    Q_EMIT submitted(entered);
}

void TextField::OnSelect(std::optional<Engine::Direction> move)
{
    Control::OnSelect(move);
    _editor->forceActiveFocus();
}

void TextField::OnDeselect()
{
    _editor->setFocus(false);
}
}
