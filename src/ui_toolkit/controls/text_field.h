#pragma once

#include "ui_toolkit/controls/control.h"

namespace Crovask::UI
{
/// One line of typed text, which has the keyboard for as long as it is selected.
class TextField : public Control
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TextFieldBase)
    CROVASK_PROPERTY(QString, text)
    /// 0 is no limit.
    CROVASK_PROPERTY(int, characterLimit)
    /// The `TextInput` that does the editing.
    CROVASK_REQUIRED(QQuickItem*, editor)

public:
    /// Gives the character to take in place of the one added at `index` of `text`, or a null one to refuse it.
    using Validator = std::function<QChar(const QString& text, int index, QChar added)>;

    explicit TextField(QQuickItem* parent = nullptr);

    void SetText(const QString& text) { _text = text; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }

    /// The editor's text after a keystroke or a paste.
    Q_INVOKABLE void Edit(const QString& typed);
    Q_INVOKABLE void Submit();

    Validator ValidateInput;
    Event<const QString&> Submitted;
    Q_SIGNAL void submitted(const QString& text);
    Q_SIGNAL void edited(const QString& text);

protected:
    void OnSelect(std::optional<Engine::Direction> move) override;
    void OnDeselect() override;
    void OnSubmit() override { Submit(); }
};
}
