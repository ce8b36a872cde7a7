#pragma once

#include "ui_toolkit/views/view.h"

namespace Crovask::UI
{
/// A view with a title and a message, which stays until it is completed.
class Dialog : public View
{
    Q_OBJECT
    QML_ANONYMOUS
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QString, message)

public:
    using View::View;

    bool IsCompleted() const { return _completed; }
    void Reset() { _completed = false; }
    Q_INVOKABLE void Close() { _completed = true; }

protected:
    void SetTexts(std::string_view title, std::string_view message)
    {
        _title = title;
        _message = message;
    }

private:
    bool _completed = false;
};
}
